#include "graphics/codecs/jpeg_markers.h"

#include "graphics/codecs/common.h"
#include "uefi/byte_reader.h"

namespace {

constexpr UINT8 BASELINE_FRAME = 0xC0;
constexpr UINT8 HUFFMAN_TABLES = 0xC4;
constexpr UINT8 START_OF_IMAGE = 0xD8;
constexpr UINT8 START_OF_SCAN = 0xDA;
constexpr UINT8 QUANTIZATION_TABLES = 0xDB;
constexpr UINT8 RESTART_INTERVAL = 0xDD;
constexpr UINT8 FIRST_APPLICATION = 0xE0;
constexpr UINT8 COMMENT = 0xFE;

constexpr UINT8 SAMPLE_BITS = 8;
constexpr UINT8 COMPONENT_COUNT = 3;
constexpr UINT8 SAMPLING_1X1 = 0x11;
constexpr UINT8 SAMPLING_2X2 = 0x22;
constexpr UINT8 AC_TABLE_CLASS = 0x10;

struct FrameComponent {
    UINT8 Id;
    UINT8 Sampling;
    UINT8 QuantizationTable;
};

// The tables of one kind must each come once, all in one segment or each in its own.
class TableCount {
public:
    void AddSegment() { ++Segments; }

    EFI_STATUS AddTable(UINT32 index) {
        const bool known = (std::exchange(Seen, Seen | 1U << index) >> index & 1) != 0;
        return known ? EFI_UNSUPPORTED : EFI_SUCCESS;
    }

    bool IsExactly(int count) const { return std::popcount(Seen) == count && (Segments == 1 || Segments == count); }

private:
    int Segments = 0;
    UINT32 Seen = 0;
};

class MarkerParser {
public:
    explicit MarkerParser(JpegHeader& header) : Header{header} {}

    EFI_STATUS Parse(ByteReader file) {
        while (TRY(file.U8()) == JPEG_MARKER_PREFIX) {
            const UINT8 marker = TRY(file.U8());
            if (marker == START_OF_IMAGE) {
                continue;
            }
            // The length counts itself. One below 2 wraps to more than any file holds.
            ByteReader segment = TRY(file.Section(UINT64{TRY(file.BigEndianU16())} - sizeof(UINT16)));
            if (marker == START_OF_SCAN) {
                Header.Scan = file.Rest();
                return TRY(segment.U8()) == COMPONENT_COUNT && IsComplete() ? EFI_SUCCESS : EFI_UNSUPPORTED;
            }
            TRY(ReadSegment(marker, segment));
        }
        return EFI_UNSUPPORTED;
    }

private:
    bool IsComplete() const { return !Header.Extent.IsEmpty() && Quantization.IsExactly(2) && Huffman.IsExactly(4); }

    EFI_STATUS ReadSegment(UINT8 marker, ByteReader segment) {
        switch (marker) {
        case BASELINE_FRAME:
            return ReadFrame(segment);
        case QUANTIZATION_TABLES:
            return ReadQuantizationTables(segment);
        case HUFFMAN_TABLES:
            return ReadHuffmanTables(segment);
        case RESTART_INTERVAL:
            Header.RestartInterval = TRY(segment.BigEndianU16());
            return EFI_SUCCESS;
        default:
            const bool skipped = IsJpegRestartMarker(marker) || (marker >= FIRST_APPLICATION && marker <= COMMENT);
            return skipped ? EFI_SUCCESS : EFI_UNSUPPORTED;
        }
    }

    EFI_STATUS ReadFrame(ByteReader segment) {
        const UINT8 precision = TRY(segment.U8());
        const UINT16 height = TRY(segment.BigEndianU16());
        const UINT16 width = TRY(segment.BigEndianU16());
        const UINT8 componentCount = TRY(segment.U8());
        const auto [luma, blue, red] = TRY(segment.Read<std::array<FrameComponent, COMPONENT_COUNT>>());
        Header.Extent = TRY(CheckImageSize(width, height));
        Header.Subsampled = luma.Sampling == SAMPLING_2X2;
        const bool knownSampling = (Header.Subsampled || luma.Sampling == SAMPLING_1X1) &&
                                   blue.Sampling == SAMPLING_1X1 && red.Sampling == SAMPLING_1X1;
        return precision == SAMPLE_BITS && componentCount == COMPONENT_COUNT && knownSampling ? EFI_SUCCESS
                                                                                              : EFI_UNSUPPORTED;
    }

    EFI_STATUS ReadQuantizationTables(ByteReader segment) {
        Quantization.AddSegment();
        do {
            // The upper half of the byte would ask for 16-bit entries.
            const UINT8 number = TRY(segment.U8());
            TRY(TablesNumbered(number))->Quantization = TRY(segment.Read<decltype(JpegTables::Quantization)>());
            TRY(Quantization.AddTable(number));
        } while (!segment.AtEnd());
        return EFI_SUCCESS;
    }

    EFI_STATUS ReadHuffmanTables(ByteReader segment) {
        Huffman.AddSegment();
        do {
            const UINT8 id = TRY(segment.U8());
            JpegTables& tables = *TRY(TablesNumbered(id & ~AC_TABLE_CLASS));
            const bool ac = (id & AC_TABLE_CLASS) != 0;
            TRY(ReadHuffmanCode(segment, ac ? tables.Ac : tables.Dc));
            if (ac) {
                DecodeAhead(tables);
            }
            TRY(Huffman.AddTable(id));
        } while (!segment.AtEnd());
        return EFI_SUCCESS;
    }

    static EFI_STATUS ReadHuffmanCode(ByteReader& segment, JpegCode& code) {
        CodeCounts counts;
        UINTN total = 0;
        for (UINT16& count : counts) {
            count = TRY(segment.U8());
            total += count;
        }
        return code.Assign(counts, TRY(segment.Take(total))) ? EFI_SUCCESS : EFI_UNSUPPORTED;
    }

    static void DecodeAhead(JpegTables& tables) {
        for (UINT32 pattern = 0; pattern < tables.FastAc.size(); ++pattern) {
            const auto bits = static_cast<UINT16>(pattern << (LONGEST_HUFFMAN_CODE - JPEG_FAST_BITS));
            const HuffmanMatch match = tables.Ac.Find(bits);
            const int size = match.Symbol & 0x0F;
            if (match.Length == 0 || match.Length + size > JPEG_FAST_BITS) {
                tables.FastAc[pattern] = {};
                continue;
            }
            const int magnitude = (bits << match.Length & 0xFFFF) >> (LONGEST_HUFFMAN_CODE - size);
            // A value whose first bit is 0 is negative.
            const int value = size == 0 || (magnitude >> (size - 1)) != 0 ? magnitude : magnitude - ((1 << size) - 1);
            tables.FastAc[pattern] = {static_cast<INT16>(value), static_cast<UINT8>(match.Symbol),
                                      static_cast<UINT8>(match.Length + size)};
        }
    }

    Result<JpegTables*> TablesNumbered(UINT32 number) {
        if (number > 1) {
            return EFI_UNSUPPORTED;
        }
        return number == 0 ? &Header.Luma : &Header.Chroma;
    }

    JpegHeader& Header;
    TableCount Quantization;
    TableCount Huffman;
};

} // namespace

EFI_STATUS JpegParseMarkers(Bytes data, JpegHeader& header) {
    return MarkerParser{header}.Parse(ByteReader{data, EFI_UNSUPPORTED});
}
