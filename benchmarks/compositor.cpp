// Composing, blending, blurring and text at 1920 x 1080.
#include "graphics/compositor.h"

#include "benchmarks/figure.h"
#include "benchmarks/frame_copy.h"
#include "graphics/blur.h"
#include "graphics/fonts.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/graphics_output.h"
#include "tests/host/firmware/firmware.h"
#include "tests/host/support/generated_volume.h"

#include <pixman.h>

#include <random>

namespace {

constexpr StringView PROMPT = u"Primary Graphics Adapter, DRAM Frequency & Voltage (1.35 V)";

// Every alpha occurs, so that no kernel can take a shortcut.
PixelBuffer NoiseFrame() {
    PixelBuffer frame = *AllocatePixels(FRAME_SIZE);
    // The generator has its default seed, so every frame holds the same noise and each repetition
    // works on equal pixels.
    frame.View().ForEachPixel([random = std::mt19937{}](Pixel& pixel) mutable { pixel = random(); });
    return frame;
}

// A machine with a graphic screen that shows its background.
struct Screen {
    Screen() {
        host::AddGeneratedFiles(Machine.Volume);
        Machine.Display.SetResolution(FRAME_SIZE.Width, FRAME_SIZE.Height);
        gGraphicsOutput = &Machine.Display.Protocol;
        Ignore(CreateGraphicScreenContext());
        gGraphicScreenContext->BackgroundLayer = *CreateLayer({}, NoiseFrame(), BLEND_OPAQUE);
        Background().Callback = HideLayerOnFlush;
        AddLayer(Background());
        // The whole background is composed here once, so that the measured loops start from a
        // screen that already shows it.
        ComposeAndFlush();
    }
    // The context and the fonts go while the firmware still stands: Machine is a member, and
    // members are destroyed only after this body has run.
    ~Screen() {
        FreeGraphicScreenContext();
        UnloadFonts();
    }

    // The layer belongs to the global context, not to this object, so the reference holds only as
    // long as a Screen lives.
    static Layer& Background() { return *gGraphicScreenContext->BackgroundLayer; }

    host::Firmware Machine;
};

// The change is in the last pixel, where it takes longest to find.
void FlushWholeScreen(benchmark::State& state) {
    const Screen screen;
    Layer& background = Screen::Background();
    for (auto _ : state) {
        // Flipping the lowest bit makes each frame differ from the one before, however many turns
        // are run.
        background.Pixels.View().Row(FRAME_SIZE.Height - 1).back().Value ^= 1;
        // The layer's callback is HideLayerOnFlush, so it has to be made visible again before
        // every flush.
        background.Visible = true;
        ComposeAndFlush();
    }
}

void FlushOneRow(benchmark::State& state) {
    const Screen screen;
    UINT32 color = 0;
    for (auto _ : state) {
        // The colour counts 1, 2, 3 and returns to 0 after 65,535, so no two turns in a row draw
        // the same pixels and there is always a change to flush.
        AddOneShotLayer(*CreateLayer({100, 500}, *AllocatePixels({400, 30}, ++color & 0xFFFF), BLEND_KEYED));
        ComposeAndFlush();
    }
}

void BlendFrame(benchmark::State& state) {
    const host::Firmware machine;
    const PixelBuffer source = NoiseFrame();
    PixelBuffer target = NoiseFrame();
    for (auto _ : state) {
        // The target is not restored between turns: each blend works on the result of the last.
        // The source keeps its noise, so the mixture of alphas stays the same.
        BlendLayerInto(target, source, {}, BLEND_PER_PIXEL);
    }
}

void BlendFrameWithPixman(benchmark::State& state) {
    const host::Firmware machine;
    PixelBuffer frames[] = {NoiseFrame(), NoiseFrame()};
    // The image only borrows the pixels, so the frames must outlive it, and releasing it leaves
    // them alone. The stride is given in bytes, and width * 4 holds because the rows follow each
    // other without gaps.
    const auto wrap = [](pixman_format_code_t format, Surface pixels) {
        return pixman_image_create_bits(format, pixels.Width(), pixels.Height(), &pixels.Data()->Value,
                                        pixels.Width() * 4);
    };
    pixman_image_t* source = wrap(PIXMAN_a8r8g8b8, frames[0]);
    // The x8 format makes pixman treat the target as opaque and leave its alpha out of the sum.
    pixman_image_t* target = wrap(PIXMAN_x8r8g8b8, frames[1]);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, 0, 0, FRAME_SIZE.Width,
                                 FRAME_SIZE.Height);
    }
    pixman_image_unref(source);
    pixman_image_unref(target);
}

void BlurFrame(benchmark::State& state) {
    const host::Firmware machine;
    PixelBuffer frame = NoiseFrame();
    for (auto _ : state) {
        if (IsError(BoxBlur(frame, {5, 5}))) {
            state.SkipWithError("The blur failed.");
        }
    }
}

// Making the line's layer is timed; loading the fonts and flushing are not.
Work DrawingText(bool firstTime) {
    return [=](benchmark::State& state) {
        Screen screen;
        bool loaded = false;
        for (auto _ : state) {
            state.PauseTiming();
            // This puts the layer of the previous turn on the screen, so that layers do not pile
            // up from turn to turn.
            ComposeAndFlush();
            screen.Machine.Log.Clear();
            // With firstTime the fonts are loaded before every turn, so each drawing is a first
            // one. Without it, exchange gives false on the first turn alone: the fonts are loaded
            // once, and later turns find what earlier ones left.
            if ((firstTime || !std::exchange(loaded, true)) && IsError(LoadFonts())) {
                state.SkipWithError("The fonts did not load.");
                break;
            }
            state.ResumeTiming();
            DrawControlText({48, 200, 856, 39}, PROMPT, gGraphicScreenContext->Font, false);
        }
    };
}

// The last figure measures the code against itself: drawing a line again may take a fifth of the
// time of drawing it first. The others have a reference of their own, where 0.25 allows a quarter
// of a frame copy.
const Figure gFigures[] = {
    {"Full compose and flush", FlushWholeScreen, 3, "a frame copy", CopyFrame},
    {"Flush of one changed 400x30 row", FlushOneRow, 0.25, "a frame copy", CopyFrame},
    {"Alpha blend of a full frame", BlendFrame, 1, "pixman's OVER", BlendFrameWithPixman},
    {"5x5 blur of a full frame", BlurFrame, 15, "a frame copy", CopyFrame},
    {"A line of text drawn again", DrawingText(false), 0.2, "its first drawing", DrawingText(true)},
};

} // namespace
