/*
 * Decodes in two walks over the chunks of the file. The first gathers the header, the palette, the
 * transparency and the total size of the image data, and refuses what cannot be decoded before
 * memory for pixels is taken. The second copies the pieces of image data into one buffer of that
 * total size. This stream is inflated into PngRows, which writes the finished rows to the image.
 * DecodePng returns the image only if its last row was reached.
 */
#include "graphics/codecs/png.h"

#include "graphics/codecs/png_rows.h"
#include "uefi/byte_reader.h"

namespace {

constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1A\n";
constexpr UINTN CRC_SIZE = 4;

struct PngChunk {
    Bytes Type;
    ByteReader Content;

    bool Is(std::string_view type) const { return HasSignature(Type, type); }
};

// All that the chunks say, but for the image data itself.
struct PngInfo {
    // Empty until the header chunk has been read; ReadInfo fails if it still is at the end of the
    // walk.
    std::optional<PngFormat> Format;
    Bytes PaletteTriplets;
    std::optional<UINT16> TransparentGrey;
    // The sum over the image data chunks, which JoinImageData needs as the exact size of its
    // buffer.
    UINTN DataSize = 0;
};

// Calls `visit(chunk)` for every chunk before the closing one.
template <typename Visit>
EFI_STATUS ForEachChunk(Bytes data, Visit visit) {
    ByteReader file{data, EFI_ABORTED};
    TRY(file.Skip(SIGNATURE.size()));
    while (true) {
        // The length counts the content alone: a chunk with 13 bytes of content takes 4 + 4 + 13 +
        // 4 = 25 bytes of the file.
        const UINT32 length = TRY(file.BigEndianU32());
        const Bytes type = TRY(file.Take(4));
        const PngChunk chunk{type, TRY(file.Section(length))};
        TRY(file.Skip(CRC_SIZE));
        // The walk succeeds only here. A file that stops before its closing chunk fails in one of
        // the reads above.
        if (chunk.Is("IEND")) {
            return EFI_SUCCESS;
        }
        TRY(visit(chunk));
    }
}

// What the decoder does not take in the header, or nullptr.
const char* UnsupportedFeature(const PngFormat& format, UINT8 compression, UINT8 filtering, UINT8 interlace) {
    if (format.Extent.IsEmpty()) {
        return "no pixels";
    }
    // The colour type is read as a raw byte, so it may be none of the enumerators; BitsPerPixel
    // returns 0 for those as well.
    if (format.BitsPerPixel() == 0) {
        return "unsupported colour type or bit depth";
    }
    if (compression != 0) {
        return "unknown compression method";
    }
    if (filtering != 0) {
        return "unknown filter method";
    }
    return interlace > 1 ? "unknown interlace method" : nullptr;
}

// The reader comes by value, so the chunk's own position does not move.
Result<PngFormat> ReadHeader(ByteReader header, DecodeFailure& failure) {
    const UINT32 width = TRY(header.BigEndianU32());
    const UINT32 height = TRY(header.BigEndianU32());
    PngFormat format;
    format.Extent = TRY(CheckImageSize(width, height, failure));
    format.BitDepth = TRY(header.U8());
    format.ColorType = TRY(header.Read<PngColorType>());
    // There is only one method of compression and one of filtering, both numbered 0.
    const UINT8 compression = TRY(header.U8());
    const UINT8 filtering = TRY(header.U8());
    const UINT8 interlace = TRY(header.U8());
    format.Interlaced = interlace == 1;
    if (const char* const feature = UnsupportedFeature(format, compression, filtering, interlace)) {
        return failure.Because(EFI_ABORTED, feature);
    }
    return format;
}

EFI_STATUS ReadTransparency(ByteReader chunk, PngInfo& info, DecodeFailure& failure) {
    if (!info.Format) {
        // The meaning of the chunk depends on the colour type, so the header has to come first.
        return failure.Because(EFI_ABORTED, "transparency before the header");
    }
    switch (info.Format->ColorType) {
    case PngColorType::Grey:
        info.TransparentGrey = TRY(chunk.BigEndianU16());
        return EFI_SUCCESS;
    case PngColorType::Rgb:
        // The colour itself is not used; skipping it merely requires that its three samples are
        // there.
        return chunk.Skip(3 * sizeof(UINT16));
    case PngColorType::Indexed:
        return EFI_SUCCESS;
    default:
        return failure.Because(EFI_ABORTED, "transparency in an image with alpha");
    }
}

EFI_STATUS ReadChunk(const PngChunk& chunk, PngInfo& info, DecodeFailure& failure) {
    if (chunk.Is("IHDR")) {
        info.Format = TRY(ReadHeader(chunk.Content, failure));
    } else if (chunk.Is("IDAT")) {
        info.DataSize += chunk.Content.Remaining();
    } else if (chunk.Is("PLTE")) {
        info.PaletteTriplets = chunk.Content.Rest();
        return info.PaletteTriplets.size() % 3 == 0 ? EFI_SUCCESS
                                                    : failure.Because(EFI_ABORTED, "palette of partial colours");
    } else if (chunk.Is("tRNS")) {
        return ReadTransparency(chunk.Content, info, failure);
    }
    return EFI_SUCCESS;
}

Result<PngInfo> ReadInfo(Bytes data, DecodeFailure& failure) {
    PngInfo info;
    TRY(ForEachChunk(data, [&](const PngChunk& chunk) { return ReadChunk(chunk, info, failure); }));
    if (!info.Format) {
        return failure.Because(EFI_ABORTED, "no header");
    }
    // This waits for the end of the walk because the palette has a chunk of its own, apart from
    // the header.
    if (info.Format->ColorType == PngColorType::Indexed && info.PaletteTriplets.empty()) {
        return failure.Because(EFI_ABORTED, "no palette");
    }
    // No memory is spent on a size that the data cannot fill.
    const Size size = info.Format->Extent;
    // The filter type in front of each row is left out of the needed size, so the need is rather
    // under- than overestimated.
    if (info.DataSize * INFLATE_MAX_RATIO < PackedRowSize(size.Width, info.Format->BitsPerPixel()) * size.Height) {
        return failure.Because(EFI_ABORTED, "image larger than its data");
    }
    return info;
}

// Grey images are decoded through a palette too.
Palette MakePalette(const PngInfo& info) {
    Palette palette;
    if (info.Format->ColorType == PngColorType::Indexed) {
        ReadRgbPalette(info.PaletteTriplets, palette, 255);
    } else if (info.Format->BitDepth == 1) {
        // One bit selects between two entries, opaque black and opaque white. A transparent grey
        // is not applied here.
        palette = {0xFF000000, 0xFFFFFFFF};
    } else {
        for (UINT32 grey = 0; grey < palette.size(); ++grey) {
            // An empty TransparentGrey equals no number, so without that chunk each entry stays
            // opaque. A value of 200 makes entry 200 transparent, and one above 255 matches
            // nothing.
            palette[grey] = Pixel::FromRgb(grey, grey, grey, grey == info.TransparentGrey ? 0 : 255);
        }
    }
    return palette;
}

// `size` must be the DataSize that ReadInfo found in the same data. Pieces of 8192 and 100 bytes
// then fill a buffer of 8292 exactly, and no piece is larger than what is left of it.
Result<Buffer<>> JoinImageData(Bytes data, UINTN size) {
    Buffer<> joined = TRY(Buffer<>::AllocateUninitialized(size));
    MutableBytes rest = joined;
    TRY(ForEachChunk(data, [&](const PngChunk& chunk) {
        if (chunk.Is("IDAT")) {
            const Bytes piece = chunk.Content.Rest();
            std::ranges::copy(piece, rest.first(piece.size()).begin());
            rest = rest.subspan(piece.size());
        }
        return EFI_SUCCESS;
    }));
    return joined;
}

EFI_STATUS DecodePixels(Bytes data, const PngInfo& info, Surface image, DecodeFailure& failure) {
    const Buffer<> stream = TRY(JoinImageData(data, info.DataSize));
    // The rows keep a pointer to the palette, so it must live until inflating is done.
    const Palette palette = MakePalette(info);
    PngRows rows = TRY(PngRows::Create(*info.Format, palette, image, failure));
    TRY(InflateData(stream, rows, failure));
    // A stream can end properly and still be too short. The rows it did not reach would hold
    // uninitialized memory, so this counts as a failure.
    return rows.IsComplete() ? EFI_SUCCESS : failure.Because(EFI_ABORTED, "image data ends before the last row");
}

} // namespace

bool IsPng(Bytes data) {
    return HasSignature(data, SIGNATURE);
}

Result<ImageRecord> DecodePng(Bytes data, DecodeFailure& failure) {
    const PngInfo info = TRY(ReadInfo(data, failure));
    PixelBuffer pixels = TRY(PixelBuffer::AllocateUninitialized(info.Format->Extent));
    if (const EFI_STATUS status = DecodePixels(data, info, pixels, failure); IsError(status)) {
        // Every failure of the pixels is told as EFI_ABORTED.
        return status == EFI_OUT_OF_RESOURCES ? failure.OutOfMemory(EFI_ABORTED) : EFI_ABORTED;
    }
    return ImageRecord{std::move(pixels), true};
}

Result<ImageRecord> DecodePng(Bytes data) {
    DecodeFailure failure;
    return DecodePng(data, failure);
}
