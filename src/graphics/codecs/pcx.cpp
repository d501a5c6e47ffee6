/*
 * Decodes a run-length encoded picture of one plane into pixels. DecodePcx checks the header, then
 * splits the rest of the file into the runs and, at 8 bits, the palette behind them. A size that
 * the runs cannot fill is refused before the pixels are allocated. Each line is unpacked into one
 * reused buffer and expanded through the palette into its row of the image. One reader keeps the
 * position in the file, so header, runs and palette must be taken in that order.
 */
#include "graphics/codecs/pcx.h"

#include "graphics/codecs/common.h"
#include "uefi/byte_reader.h"

namespace {

struct PcxHeader {
    UINT8 Manufacturer;
    UINT8 Version;
    UINT8 Encoding;
    UINT8 BitsPerPixel;
    UINT16 Left;
    UINT16 Top;
    UINT16 Right;
    UINT16 Bottom;
    UINT16 Resolution[2];
    UINT8 SmallPalette[48];
    UINT8 Reserved;
    UINT8 Planes;
    UINT16 BytesPerLine;
    UINT8 Unused[60];
};
// The header is read as one piece from the file, so padding between the fields would shift those
// behind it.
static_assert(sizeof(PcxHeader) == 128 && offsetof(PcxHeader, BytesPerLine) == 66);

constexpr UINT8 MANUFACTURER = 0x0A;
constexpr UINT8 VERSION = 5;
constexpr UINT8 RUN_LENGTH_ENCODING = 1;
constexpr UINT8 RUN_MARK = 0xC0;
// The six low bits of a run mark hold its length. The size check in DecodePcx allows this much for
// each byte, a generous bound, since a run takes two.
constexpr UINT8 LONGEST_RUN = 0x3F;
constexpr UINTN LARGE_PALETTE_SIZE = 768;

// What the decoder does not take in the header, or nullptr.
const char* UnsupportedFeature(const PcxHeader& header, Size size) {
    if (header.Version != VERSION) {
        return "unsupported version";
    }
    if (header.Planes != 1 || (header.BitsPerPixel != 4 && header.BitsPerPixel != 8)) {
        return "unsupported planes or bit depth";
    }
    if (size.IsEmpty()) {
        return "no pixels";
    }
    return header.BytesPerLine < PackedRowSize(size.Width, header.BitsPerPixel) ? "lines shorter than the image"
                                                                                : nullptr;
}

// What a run has beyond the end of its line is dropped.
EFI_STATUS DecodeLine(ByteReader& runs, MutableBytes line) {
    while (!line.empty()) {
        UINT8 value = TRY(runs.U8());
        UINTN count = 1;
        // Both upper bits set mean a run: 0xC5 0x20 stands for five bytes of 0x20. A single value
        // of 0xC0 or more therefore has to be stored as a run of one.
        if ((value & RUN_MARK) == RUN_MARK) {
            count = std::min<UINTN>(value & LONGEST_RUN, line.size());
            value = TRY(runs.U8());
        }
        std::ranges::fill(line.first(count), value);
        line = line.subspan(count);
    }
    return EFI_SUCCESS;
}

} // namespace

bool IsPcx(Bytes data) {
    // The size is tested first, as both bytes must exist before they are indexed.
    return data.size() > offsetof(PcxHeader, Encoding) && data[offsetof(PcxHeader, Manufacturer)] == MANUFACTURER &&
           data[offsetof(PcxHeader, Encoding)] == RUN_LENGTH_ENCODING;
}

Result<ImageRecord> DecodePcx(Bytes data, DecodeFailure& failure) {
    ByteReader file{data, EFI_UNSUPPORTED};
    const auto header = TRY(file.Read<PcxHeader>());
    if (!IsPcx(data)) {
        return failure.Because(EFI_UNSUPPORTED, "no PCX signature");
    }
    // Both edges belong to the image: Left 0 and Right 639 make 640 pixels.
    const Size size = TRY(CheckImageSize(static_cast<UINT16>(header.Right - header.Left + 1),
                                         static_cast<UINT16>(header.Bottom - header.Top + 1), failure));
    if (const char* const feature = UnsupportedFeature(header, size)) {
        return failure.Because(EFI_UNSUPPORTED, feature);
    }
    const UINTN trailerSize = header.BitsPerPixel == 8 ? LARGE_PALETTE_SIZE : 0;
    if (file.Remaining() < trailerSize) {
        return EFI_UNSUPPORTED;
    }
    // Taking the runs as a section leaves `file` at the large palette, which Rest() then returns.
    ByteReader runs = TRY(file.Section(file.Remaining() - trailerSize));
    // No memory is spent on a size that the data cannot fill.
    if (runs.Remaining() * LONGEST_RUN < UINT64{header.BytesPerLine} * size.Height) {
        return failure.Because(EFI_UNSUPPORTED, "image larger than its data");
    }

    Palette palette;
    ReadRgbPalette(trailerSize != 0 ? file.Rest() : Bytes{header.SmallPalette}, palette);
    PixelBuffer pixels = TRY(PixelBuffer::AllocateUninitialized(size));
    Result<Buffer<>> line = Buffer<>::AllocateUninitialized(header.BytesPerLine);
    if (!line) {
        return failure.OutOfMemory(EFI_UNSUPPORTED);
    }
    for (int y = 0; y < size.Height; ++y) {
        TRY(DecodeLine(runs, *line));
        ExpandIndices(*line, header.BitsPerPixel, palette, pixels.View().Row(y));
    }
    return ImageRecord{std::move(pixels)};
}

Result<ImageRecord> DecodePcx(Bytes data) {
    DecodeFailure failure;
    return DecodePcx(data, failure);
}
