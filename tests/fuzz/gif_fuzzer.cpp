#include "graphics/codecs/gif.h"
#include "tests/fuzz/image_target.h"

int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    // Enough for a short animation to start over.
    constexpr int TICKS = 5;
    UseSmallPool();
    Result<GifDecoder> gif = DecodeGif({data, size}, TransparentKey);
    for (int tick = 0; tick < TICKS && gif && gif->IsAnimated() && !IsError(gif->Advance()); ++tick) {
        Require(gif->DelayMs() == 0 || gif->DelayMs() >= GifDecoder::SHORTEST_DELAY_MS);
        Require(gif->Picture().Bounds().Contains(gif->PaintedArea()));
    }
    return 0;
}
