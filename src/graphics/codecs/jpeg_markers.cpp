/*
 * Walks the segments of a JPEG file up to the start of its scan and fills a JpegHeader for the
 * decoder. The frame and the restart interval are read as they come, while table segments are only
 * collected. They are loaded once the scan is reached, because only their final number tells
 * whether the tables share one segment or have one each. The collected segments and the scan are
 * views of the file's bytes, so the data must outlive the header's use.
 */
#include "graphics/codecs/jpeg_markers.h"

#include "graphics/codecs/common.h"
#include "uefi/byte_reader.h"

namespace {

// These are the second bytes of markers, after the 0xFF prefix. The range 0xC0 to 0xCF holds the
// frames, but also three markers that are none: 0xC4, 0xC8 and 0xCC.
constexpr UINT8 BASELINE_FRAME = 0xC0;
constexpr UINT8 HUFFMAN_TABLES = 0xC4;
constexpr UINT8 RESERVED_FRAME = 0xC8;
constexpr UINT8 ARITHMETIC_CONDITIONING = 0xCC;
constexpr UINT8 LAST_FRAME = 0xCF;
constexpr UINT8 START_OF_IMAGE = 0xD8;
constexpr UINT8 START_OF_SCAN = 0xDA;
constexpr UINT8 QUANTIZATION_TABLES = 0xDB;
constexpr UINT8 RESTART_INTERVAL = 0xDD;
constexpr UINT8 FIRST_APPLICATION = 0xE0;
constexpr UINT8 COMMENT = 0xFE;

constexpr UINT8 SAMPLE_BITS = 8;
constexpr UINT8 COMPONENT_COUNT = 3;
// The upper four bits are the horizontal factor, the lower four the vertical one. Luma at 0x22
// with both chromas at 0x11 is 4:2:0.
constexpr UINT8 SAMPLING_1X1 = 0x11;
constexpr UINT8 SAMPLING_2X2 = 0x22;
constexpr UINT8 AC_TABLE_CLASS = 0x10;

// Read directly from the file's bytes: three one-byte fields leave no padding, so three components
// take nine bytes.
struct FrameComponent {
    UINT8 Id;
    UINT8 Sampling;
    UINT8 QuantizationTable;
};

// The tables of one kind come each in its own segment, or all in one, back to back. Only the first table of a segment
// of its own counts.
template <int TABLES>
class TableSegments {
public:
    void Add(Bytes segment) {
        // Surplus segments are counted but not stored, so the array is not overrun and LoadEach
        // still sees that there were too many.
        if (Count < TABLES) {
            Segments[Count] = segment;
        }
        ++Count;
    }

    // The tables in order, or an error when there are more or fewer segments than that.
    template <typename Load>
    EFI_STATUS LoadEach(Load load) const {
        if (Count != 1 && Count != TABLES) {
            return EFI_UNSUPPORTED;
        }
        ByteReader shared{Segments[0], EFI_UNSUPPORTED};
        for (int table = 0; table < TABLES; ++table) {
            ByteReader own{Segments[table], EFI_UNSUPPORTED};
            // `load` gets a reference, so with a shared segment each table begins where the one
            // before it ended.
            TRY(load(Count == 1 ? shared : own));
        }
        return EFI_SUCCESS;
    }

private:
    int Count = 0;
    std::array<Bytes, TABLES> Segments{};
};

class MarkerParser {
public:
    MarkerParser(JpegHeader& header, DecodeFailure& failure) : Header{header}, Failure{failure} {}

    EFI_STATUS Parse(ByteReader file) {
        while (TRY(file.U8()) == JPEG_MARKER_PREFIX) {
            const UINT8 marker = TRY(file.U8());
            // This marker has no length field, so it must be passed over before one is read.
            if (marker == START_OF_IMAGE) {
                continue;
            }
            // Otherwise the fill byte would count as the marker, and the two bytes after it as a
            // length.
            if (marker == JPEG_MARKER_PREFIX) {
                return Fail("fill bytes before a marker");
            }
            // The length counts itself. One below 2 wraps to more than any file holds.
            ByteReader segment = TRY(file.Section(UINT64{TRY(file.BigEndianU16())} - sizeof(UINT16)));
            // The scan's own segment has already been stepped over, so the rest of the file begins
            // with the coded data.
            if (marker == START_OF_SCAN) {
                Header.Scan = file.Rest();
                if (TRY(segment.U8()) != COMPONENT_COUNT) {
                    return Fail("scan of other than three components");
                }
                return CheckComplete();
            }
            TRY(ReadSegment(marker, segment));
        }
        return Fail("no marker where a segment belongs");
    }

private:
    EFI_STATUS Fail(const char* cause) { return Failure.Because(EFI_UNSUPPORTED, cause); }

    EFI_STATUS CheckComplete() {
        if (Header.Extent.IsEmpty()) {
            return Fail("no frame before the scan");
        }
        if (IsError(Quantization.LoadEach([this](ByteReader& segment) { return LoadQuantizationTable(segment); }))) {
            return Fail("not two quantisation tables");
        }
        // LoadEach returns an error both for a wrong number of segments and for a malformed code;
        // this flag tells the two apart.
        bool badCode = false;
        const EFI_STATUS huffman =
            Huffman.LoadEach([&](ByteReader& segment) { return LoadHuffmanTable(segment, badCode); });
        if (badCode) {
            return Fail("bad Huffman table");
        }
        return IsError(huffman) ? Fail("not four Huffman tables") : EFI_SUCCESS;
    }

    EFI_STATUS ReadSegment(UINT8 marker, ByteReader segment) {
        switch (marker) {
        case BASELINE_FRAME:
            return ReadFrame(segment);
        case QUANTIZATION_TABLES:
            Quantization.Add(segment.Rest());
            return EFI_SUCCESS;
        case HUFFMAN_TABLES:
            Huffman.Add(segment.Rest());
            return EFI_SUCCESS;
        case RESTART_INTERVAL:
            Header.RestartInterval = TRY(segment.BigEndianU16());
            return EFI_SUCCESS;
        default:
            if (IsJpegRestartMarker(marker) || (marker >= FIRST_APPLICATION && marker <= COMMENT)) {
                return EFI_SUCCESS;
            }
            return Fail(IsOtherFrame(marker) ? "not a baseline frame" : "unknown segment");
        }
    }

    // The frames of the other processes: extended, progressive, lossless, arithmetic and hierarchical.
    static bool IsOtherFrame(UINT8 marker) {
        // For example, 0xC2, a progressive frame, is reported as not baseline, while 0xC8 falls
        // under unknown segments.
        return marker > BASELINE_FRAME && marker <= LAST_FRAME && marker != HUFFMAN_TABLES &&
               marker != RESERVED_FRAME && marker != ARITHMETIC_CONDITIONING;
    }

    EFI_STATUS ReadFrame(ByteReader segment) {
        const UINT8 precision = TRY(segment.U8());
        // The file gives the height before the width; CheckImageSize takes them the other way
        // round.
        const UINT16 height = TRY(segment.BigEndianU16());
        const UINT16 width = TRY(segment.BigEndianU16());
        const UINT8 componentCount = TRY(segment.U8());
        // Checked before the components are read: a grey frame has too few for that.
        if (precision != SAMPLE_BITS) {
            return Fail("not 8-bit samples");
        }
        if (componentCount != COMPONENT_COUNT) {
            return Fail("not three components");
        }
        const auto [luma, blue, red] = TRY(segment.Read<std::array<FrameComponent, COMPONENT_COUNT>>());
        Header.Extent = TRY(CheckImageSize(width, height, Failure));
        Header.Subsampled = luma.Sampling == SAMPLING_2X2;
        // Luma at 0x21, which halves the chroma only horizontally, is refused here.
        const bool knownSampling = (Header.Subsampled || luma.Sampling == SAMPLING_1X1) &&
                                   blue.Sampling == SAMPLING_1X1 && red.Sampling == SAMPLING_1X1;
        return knownSampling ? EFI_SUCCESS : Fail("unsupported sampling");
    }

    // A table numbered other than 0 or 1 is passed over. So is one of 16-bit entries, which no 8-bit frame uses, though
    // only the length of an 8-bit table is stepped over.
    EFI_STATUS LoadQuantizationTable(ByteReader& segment) {
        // The upper half of this byte gives the entry size and the lower half the number, so a
        // 16-bit table 0 reads as 0x10 and matches neither table.
        const UINT8 number = TRY(segment.U8());
        const auto entries = TRY(segment.Read<decltype(JpegTables::Quantization)>());
        if (JpegTables* tables = TablesNumbered(number)) {
            // The entries stay in zig-zag order: the entropy decoder multiplies by the index in
            // the sequence, before it looks up the place in the block.
            tables->Quantization = entries;
        }
        return EFI_SUCCESS;
    }

    // A table of another class or number is passed over.
    EFI_STATUS LoadHuffmanTable(ByteReader& segment, bool& badCode) {
        const UINT8 id = TRY(segment.U8());
        // An id of 0x11 is the AC table of number 1, the chroma; 0x00 is the DC table of the luma.
        JpegTables* tables = TablesNumbered(id & ~AC_TABLE_CLASS);
        const bool ac = (id & AC_TABLE_CLASS) != 0;
        // A table that is passed over must still be read, or a shared segment would not advance to
        // the next one.
        JpegCode ignored;
        TRY(ReadHuffmanCode(segment, tables == nullptr ? ignored : ac ? tables->Ac : tables->Dc, badCode));
        if (tables != nullptr && ac) {
            DecodeAhead(*tables);
        }
        return EFI_SUCCESS;
    }

    static EFI_STATUS ReadHuffmanCode(ByteReader& segment, JpegCode& code, bool& badCode) {
        CodeCounts counts;
        UINTN total = 0;
        for (UINT16& count : counts) {
            count = TRY(segment.U8());
            total += count;
        }
        // The counts add up to the number of symbols that follow. If the segment is too short for
        // them, TRY returns with `badCode` unchanged, and CheckComplete reports missing tables
        // instead of a bad one.
        badCode = badCode || !code.Assign(counts, TRY(segment.Take(total)));
        return badCode ? EFI_UNSUPPORTED : EFI_SUCCESS;
    }

    // Tabulates, for each pattern of JPEG_FAST_BITS bits, the code and value it begins with, so
    // that one lookup yields both. The AC code must have been assigned before.
    static void DecodeAhead(JpegTables& tables) {
        for (UINT32 pattern = 0; pattern < tables.FastAc.size(); ++pattern) {
            const auto bits = static_cast<UINT16>(pattern << (LONGEST_HUFFMAN_CODE - JPEG_FAST_BITS));
            const HuffmanMatch match = tables.Ac.Find(bits);
            const int size = match.Symbol & 0x0F;
            // The bits below the pattern are zeros made up here, so a code or value reaching into
            // them is not known yet. An empty entry sends the entropy decoder to the full lookup.
            if (match.Length == 0 || match.Length + size > JPEG_FAST_BITS) {
                tables.FastAc[pattern] = {};
                continue;
            }
            // The mask drops the code, which the int would otherwise keep above bit 15. With code
            // 1010 and value bits 010, `bits` is 0xA400: shifted by 4 and masked it is 0x4000, and
            // shifted down by 13 it is 2. Its first bit is 0, so the value is 2 - 7 = -5. A size
            // of 0 is tested first, as it would make the next shift negative.
            const int magnitude = (bits << match.Length & 0xFFFF) >> (LONGEST_HUFFMAN_CODE - size);
            // A value whose first bit is 0 is negative.
            const int value = size == 0 || (magnitude >> (size - 1)) != 0 ? magnitude : magnitude - ((1 << size) - 1);
            tables.FastAc[pattern] = {static_cast<INT16>(value), static_cast<UINT8>(match.Symbol),
                                      static_cast<UINT8>(match.Length + size)};
        }
    }

    // Callers take null as a table to read through and drop.
    JpegTables* TablesNumbered(UINT32 number) {
        return number == 0 ? &Header.Luma : number == 1 ? &Header.Chroma : nullptr;
    }

    JpegHeader& Header;
    DecodeFailure& Failure;
    TableSegments<2> Quantization;
    TableSegments<4> Huffman;
};

} // namespace

// Needs a header whose extent is still empty, since a filled one counts as proof that a frame was
// read.
EFI_STATUS JpegParseMarkers(Bytes data, JpegHeader& header, DecodeFailure& failure) {
    return MarkerParser{header, failure}.Parse(ByteReader{data, EFI_UNSUPPORTED});
}
