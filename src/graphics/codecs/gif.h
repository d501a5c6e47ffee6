// GIF87a and GIF89a files, still or animated. Every frame is drawn over those before it: disposal methods, the
// background colour and the loop count are ignored.
#pragma once

#include "graphics/codecs/common.h"
#include "graphics/codecs/gif_lzw.h"

bool IsGif(Bytes data);

// Holds the picture and its place in the file, whose bytes must outlive it.
class GifDecoder {
public:
    static constexpr UINT32 SHORTEST_DELAY_MS = 100;

    // Of the size of the file's logical screen.
    ConstSurface Picture() const { return Canvas; }
    ImageRecord TakePicture() && { return {std::move(Canvas)}; }

    // The part of the picture around all frames decoded so far.
    Rect PaintedArea() const { return Painted.Intersection(Canvas.Bounds()); }

    // Whether the first frame has a delay, even if it is the only one.
    bool IsAnimated() const { return Animated; }

    // How long the picture is to be shown. 0 when the frames have run out, or one has failed.
    UINT32 DelayMs() const { return Delay; }

    // Composes the next frame, together with those without a delay before it; after the last, it starts over. It
    // allocates nothing. A frame that fails stays as far as it was decoded, and ends the animation.
    EFI_STATUS Advance();

private:
    friend Result<GifDecoder> DecodeGif(Bytes data, Pixel unpainted, DecodeFailure& failure);

    explicit GifDecoder(Bytes data) : File{data, EFI_UNSUPPORTED} {}

    // What a graphic control extension says about the image that follows it.
    struct FrameControl {
        UINT32 DelayMs = 0;
        std::optional<UINT8> TransparentIndex;
    };

    EFI_STATUS Open(Pixel unpainted);
    Result<UINT32> DecodeNextFrame();
    EFI_STATUS ReadExtension(FrameControl& control);
    EFI_STATUS DecodeFrameImage(const FrameControl& control);

    ByteReader File;
    UINTN FirstFrame = 0;
    Bytes GlobalColors;
    std::unique_ptr<LzwDecoder> Lzw;
    PixelBuffer Canvas;
    Rect Painted;
    bool Animated = false;
    UINT32 Delay = 0;
    // Why opening the file or the last Advance failed.
    DecodeFailure Failure;
};

// Composes the first picture: all frames of a still image, or the second frame of an animation over its first. The
// pixels that no frame paints are `unpainted`. EFI_UNSUPPORTED for a file that cannot be decoded; `failure` then says
// why.
Result<GifDecoder> DecodeGif(Bytes data, Pixel unpainted, DecodeFailure& failure);
Result<GifDecoder> DecodeGif(Bytes data, Pixel unpainted);
