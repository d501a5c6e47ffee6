#include "graphics/codecs/gif.h"

namespace {

struct [[gnu::packed]] ScreenDescriptor {
    CHAR8 Signature[6];
    UINT16 Width;
    UINT16 Height;
    UINT8 Flags;
    UINT8 BackgroundIndex;
    UINT8 AspectRatio;
};
static_assert(sizeof(ScreenDescriptor) == 13);

struct [[gnu::packed]] ImageDescriptor {
    UINT16 Left;
    UINT16 Top;
    UINT16 Width;
    UINT16 Height;
    UINT8 Flags;
};
static_assert(sizeof(ImageDescriptor) == 9);

struct GraphicControl {
    UINT8 BlockSize;
    UINT8 Flags;
    UINT16 Centiseconds;
    UINT8 TransparentIndex;
    UINT8 Terminator;
};
static_assert(sizeof(GraphicControl) == 6);

constexpr UINT8 BLOCK_EXTENSION = 0x21;
constexpr UINT8 BLOCK_IMAGE = 0x2C;
constexpr UINT8 BLOCK_TRAILER = 0x3B;
constexpr UINT8 LABEL_GRAPHIC_CONTROL = 0xF9;

constexpr UINT8 FLAG_COLOR_TABLE = 0x80;
constexpr UINT8 FLAG_INTERLACED = 0x40;
constexpr UINT8 FLAG_TRANSPARENT = 0x01;
constexpr UINT8 TABLE_SIZE_MASK = 0x07;

struct Pass {
    int FirstRow;
    int RowStep;
};
constexpr Pass SINGLE_PASS[] = {{0, 1}};
constexpr Pass INTERLACED_PASSES[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

// The table that a descriptor's flags announce, or else `otherwise`.
Result<Bytes> ReadColorTable(ByteReader& file, UINT8 flags, Bytes otherwise) {
    return (flags & FLAG_COLOR_TABLE) != 0 ? file.Take(3 * (2 << (flags & TABLE_SIZE_MASK))) : otherwise;
}

EFI_STATUS SkipSubBlocks(ByteReader& file) {
    while (const UINT8 size = TRY(file.U8())) {
        TRY(file.Skip(size));
    }
    return EFI_SUCCESS;
}

// Paints the colour indices of one frame. Those beyond the frame, and those that fall off the canvas, are dropped.
class FramePainter final : public IndexSink {
public:
    FramePainter(Surface canvas, Rect frame, bool interlaced, Bytes colors, std::optional<UINT8> transparentIndex)
        : Visible{canvas.Crop(frame)}, Extent{frame.Extent()}, TransparentIndex{transparentIndex} {
        ReadRgbPalette(colors, Colors);
        if (!frame.IsEmpty()) {
            Passes = interlaced ? std::span<const Pass>{INTERLACED_PASSES} : SINGLE_PASS;
        }
    }

    bool IsComplete() const { return Passes.empty(); }

    void Write(Bytes indices) override {
        while (!indices.empty() && !IsComplete()) {
            const auto count = static_cast<int>(std::min<UINTN>(indices.size(), Extent.Width - Next.X));
            Paint(indices, Visible.Crop(Rect::At(Next, {count, 1})).Row(0));
            indices = indices.subspan(count);
            Next.X += count;
            if (Next.X == Extent.Width) {
                StartNextRow();
            }
        }
    }

private:
    void Paint(Bytes indices, std::span<Pixel> pixels) const {
        if (!TransparentIndex) {
            ExpandIndices(indices, 8, Colors, pixels);
            return;
        }
        for (UINTN x = 0; x < pixels.size(); ++x) {
            if (indices[x] != *TransparentIndex) {
                pixels[x] = Colors[indices[x]];
            }
        }
    }

    void StartNextRow() {
        Next = {0, Next.Y + Passes.front().RowStep};
        while (Next.Y >= Extent.Height && !IsComplete()) {
            Passes = Passes.subspan(1);
            Next.Y = IsComplete() ? 0 : Passes.front().FirstRow;
        }
    }

    // A frame has no negative position, so its visible part shares its origin.
    Surface Visible;
    Size Extent;
    std::optional<UINT8> TransparentIndex;
    Palette Colors;
    std::span<const Pass> Passes;
    Point Next;
};

} // namespace

bool IsGif(Bytes data) {
    return HasSignature(data, "GIF87a") || HasSignature(data, "GIF89a");
}

Result<GifDecoder> DecodeGif(Bytes data, Pixel unpainted, DecodeFailure& failure) {
    if (!IsGif(data)) {
        return failure.Because(EFI_UNSUPPORTED, "no GIF signature");
    }
    GifDecoder decoder{data};
    EFI_STATUS status = decoder.Open(unpainted);
    if (!IsError(status)) {
        status = decoder.Advance();
    }
    if (IsError(status)) {
        failure = decoder.Failure;
        return status;
    }
    decoder.Animated = decoder.Delay != 0;
    if (decoder.Animated) {
        // A failure leaves the delay at 0, so that the animation does not start.
        Ignore(decoder.Advance());
    }
    return decoder;
}

Result<GifDecoder> DecodeGif(Bytes data, Pixel unpainted) {
    DecodeFailure failure;
    return DecodeGif(data, unpainted, failure);
}

EFI_STATUS GifDecoder::Open(Pixel unpainted) {
    const auto screen = TRY(File.Read<ScreenDescriptor>());
    const Size size = TRY(CheckImageSize(screen.Width, screen.Height, Failure));
    GlobalColors = TRY(ReadColorTable(File, screen.Flags, {}));
    FirstFrame = File.Position();
    Lzw = TRY(TryMake<LzwDecoder>());
    Canvas = TRY(AllocatePixels(size, unpainted));
    return EFI_SUCCESS;
}

EFI_STATUS GifDecoder::Advance() {
    Failure.Forget();
    if (std::exchange(Delay, 0) == 0) {
        TRY(File.Seek(FirstFrame));
    }
    const UINT32 delay = TRY(DecodeNextFrame());
    Delay = delay == 0 ? 0 : std::max(delay, SHORTEST_DELAY_MS);
    return EFI_SUCCESS;
}

Result<UINT32> GifDecoder::DecodeNextFrame() {
    FrameControl control;
    // The trailer is left unread, for the next call to find.
    while (TRY(File.Peek<UINT8>()) != BLOCK_TRAILER) {
        switch (TRY(File.U8())) {
        case BLOCK_EXTENSION:
            TRY(ReadExtension(control));
            break;
        case BLOCK_IMAGE:
            TRY(DecodeFrameImage(control));
            if (control.DelayMs != 0) {
                return control.DelayMs;
            }
            control = {};
            break;
        default:
            return Failure.Because(EFI_UNSUPPORTED, "unknown block");
        }
    }
    return control.DelayMs;
}

EFI_STATUS GifDecoder::ReadExtension(FrameControl& control) {
    if (TRY(File.U8()) != LABEL_GRAPHIC_CONTROL) {
        return SkipSubBlocks(File);
    }
    const auto extension = TRY(File.Read<GraphicControl>());
    control = {.DelayMs = extension.Centiseconds * 10U};
    if ((extension.Flags & FLAG_TRANSPARENT) != 0) {
        control.TransparentIndex = extension.TransparentIndex;
    }
    return EFI_SUCCESS;
}

EFI_STATUS GifDecoder::DecodeFrameImage(const FrameControl& control) {
    const auto image = TRY(File.Read<ImageDescriptor>());
    const Bytes colors = TRY(ReadColorTable(File, image.Flags, GlobalColors));
    const Rect frame{image.Left, image.Top, image.Width, image.Height};
    Painted = Painted.Union(frame);
    FramePainter painter{Canvas, frame, (image.Flags & FLAG_INTERLACED) != 0, colors, control.TransparentIndex};
    // A frame whose codes end early leaves the rest of it as it was.
    TRY(Lzw->Decode(File, painter, Failure));
    return SkipSubBlocks(File);
}
