// One step of a drag on the RGB LED screen at 1920 x 1080, from the pointer's reading to the pixels.
#include "benchmarks/figure.h"
#include "benchmarks/forms_machine.h"
#include "benchmarks/frame_copy.h"
#include "graphics/compositor.h"
#include "graphics/graphics_output.h"
#include "tests/host/support/generated_volume.h"
#include "tools/rgb/rgb_led_screen.h"
#include "widgets/graphic_screen.h"

namespace {

constexpr LedSetting RED{LED_EFFECT_BREATHING, 255, 0, 0, 100, 0};

// A controller without hardware: every zone and every effect reads as RED, and a new setting is
// accepted and dropped. The comma first stores the setting and then yields EFI_SUCCESS as the
// result.
constexpr LedControllerProtocol CONTROLLER{
    .GetZoneSetting = [](UINT8, LedSetting* setting) EFIAPI { return *setting = RED, EFI_SUCCESS; },
    .GetEffectDefaults = [](UINT8, LedEffect, LedSetting* setting) EFIAPI { return *setting = RED, EFI_SUCCESS; },
    .SetZoneSetting = [](UINT8, const LedSetting*, BOOLEAN) EFIAPI { return EFI_SUCCESS; },
};

void DragAndShow(RgbLedScreen& screen, Point to) {
    ActionRecord action{.Type = ACTION_TYPE_POINTER,
                        .Pointer = {.Moved = true, .Position = to, .EventCode = POINTER_EVENT_DRAG}};
    Ignore(screen.HandleAction(action));
    Ignore(screen.Draw());
    ComposeAndFlush();
}

void DragToAndFro(benchmark::State& state, host::GraphicsDisplay& display, Point handle, Point step) {
    // The screen is local to this function, so it is gone before Drag stops the graphic screen.
    RgbLedScreen screen{CONTROLLER};
    if (IsError(screen.Open())) {
        state.SkipWithError("the screen does not open");
        return;
    }
    // The first drag takes hold of the handle where it stands, outside the timed loop.
    DragAndShow(screen, handle);
    bool away = false;
    for ([[maybe_unused]] auto turn : state) {
        display.PixelsSent = 0;
        // The target alternates between two places, for the wheel (1594, 290) and (1614, 370).
        // Every turn therefore moves the handle, and one that sends no pixels is an error.
        away = !away;
        DragAndShow(screen, away ? handle + step : handle);
        if (display.PixelsSent == 0) {
            state.SkipWithError("the handle does not follow");
        }
    }
}

Work Drag(Point handle, Point step) {
    return [=](benchmark::State& state) {
        FormsMachine machine;
        host::AddGeneratedFiles(machine.Volume);
        machine.Display.SetModes({{FRAME_SIZE.Width, FRAME_SIZE.Height}});
        // The display has its mode and is made the output before the graphic screen starts.
        gGraphicsOutput = &machine.Display.Protocol;
        if (IsError(StartGraphicScreen())) {
            state.SkipWithError("the screen does not start");
            return;
        }
        DragToAndFro(state, machine.Display, handle, step);
        StopGraphicScreen();
    };
}

// The first point of each figure is a pixel at 1920 x 1080 and must lie on the handle, and the
// second is the way it is moved. When the layout of the screen changes, these numbers must follow,
// or the drag may miss the handle and the figure fail.
const Figure gHue{"RGB drag step, wheel", Drag({1614, 370}, {-20, -80}), 3, "a frame copy", CopyFrame};
const Figure gChannel{"RGB drag step, colour slider", Drag({1789, 546}, {0, -80}), 3, "a frame copy", CopyFrame};
const Figure gSpeed{"RGB drag step, speed", Drag({1583, 849}, {40, 0}), 3, "a frame copy", CopyFrame};

} // namespace
