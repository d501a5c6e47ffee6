#include "graphics/codecs/bmp.h"

#include "graphics/codecs/common.h"
#include "uefi/byte_reader.h"

namespace {

struct [[gnu::packed]] BmpHeader {
    CHAR8 Signature[2];
    UINT32 FileSize;
    UINT32 Reserved;
    UINT32 PixelOffset;
    UINT32 InfoSize;
    UINT32 Width;
    // A top-down image has a negative height.
    UINT32 Height;
    UINT16 Planes;
    UINT16 BitsPerPixel;
    UINT32 Compression;
};
static_assert(sizeof(BmpHeader) == 34 && offsetof(BmpHeader, InfoSize) == 14);

constexpr UINT32 SMALLEST_INFO_SIZE = 40;

// What the decoder does not take in the header, or nullptr.
const char* UnsupportedFeature(const BmpHeader& header) {
    const int bits = header.BitsPerPixel;
    if (header.InfoSize < SMALLEST_INFO_SIZE) {
        return "unsupported header";
    }
    if (header.Compression != 0) {
        return "unsupported compression";
    }
    if (static_cast<INT32>(header.Height) < 0) {
        return "unsupported top-down rows";
    }
    return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32 ? nullptr : "unsupported bit depth";
}

// The table begins behind the headers. An index beyond the colours that the file declares takes the bytes that lie at
// its place all the same, and one beyond the file black.
Result<Palette> ReadColorTable(ByteReader file, const BmpHeader& header) {
    TRY(file.Seek(offsetof(BmpHeader, InfoSize) + UINT64{header.InfoSize}));
    Palette table{};
    for (Pixel& colour : table) {
        if (file.Remaining() < sizeof(Pixel)) {
            break;
        }
        colour = TRY(file.Read<Pixel>()).Rgb();
    }
    return table;
}

void DecodeRow(Bytes row, int bitsPerPixel, const Palette& table, std::span<Pixel> pixels) {
    for (UINTN x = 0; x < pixels.size(); ++x) {
        if (bitsPerPixel > 8) {
            const Bytes sample = row.subspan(x * (bitsPerPixel / 8), 3);
            pixels[x] = Pixel::FromRgb(sample[2], sample[1], sample[0]);
        } else {
            pixels[x] = table[PackedIndex(row, x, bitsPerPixel)];
        }
    }
}

} // namespace

bool IsBmp(Bytes data) {
    return HasSignature(data, "BM");
}

Result<ImageRecord> DecodeBmp(Bytes data, DecodeFailure& failure) {
    const ByteReader file{data, EFI_UNSUPPORTED};
    const auto header = TRY(file.Peek<BmpHeader>());
    if (!IsBmp(data)) {
        return failure.Because(EFI_UNSUPPORTED, "no BMP signature");
    }
    if (const char* const feature = UnsupportedFeature(header)) {
        return failure.Because(EFI_UNSUPPORTED, feature);
    }
    const Size size = TRY(CheckImageSize(header.Width, header.Height, failure));
    if (size.IsEmpty()) {
        return ImageRecord{};
    }

    const Palette table = TRY(ReadColorTable(file, header));
    const UINT64 rowSize = PackedRowSize(size.Width, header.BitsPerPixel);
    const UINT64 paddedRowSize = (rowSize + 3) / 4 * 4;
    const Bytes rows = TRY(file.BytesAt(header.PixelOffset, paddedRowSize * (size.Height - 1) + rowSize));

    PixelBuffer pixels = TRY(PixelBuffer::AllocateUninitialized(size));
    for (int row = 0; row < size.Height; ++row) {
        DecodeRow(rows.subspan(row * paddedRowSize, rowSize), header.BitsPerPixel, table,
                  pixels.View().Row(size.Height - 1 - row));
    }
    return ImageRecord{std::move(pixels)};
}

Result<ImageRecord> DecodeBmp(Bytes data) {
    DecodeFailure failure;
    return DecodeBmp(data, failure);
}
