// One step of dragging a point of a fan curve at 1920 x 1080, from the pointer's reading to the pixels.
#include "benchmarks/figure.h"
#include "benchmarks/forms_machine.h"
#include "benchmarks/frame_copy.h"
#include "graphics/compositor.h"
#include "graphics/graphics_output.h"
#include "tests/host/support/generated_volume.h"
#include "tools/fan/fan_tuning_layout.h"
#include "tools/fan/fan_tuning_screen.h"
#include "widgets/graphic_screen.h"

namespace {

constexpr FanCurve CURVE{{30, 40, 50, 60, 70}, {20, 30, 40, 50}};
constexpr FanCurve PRESETS[] = {CURVE, CURVE, CURVE};

void HandleAndShow(FanTuningScreen& screen, ActionRecord action) {
    Ignore(screen.HandleAction(action));
    Ignore(screen.Draw());
    ComposeAndFlush();
}

void DragToAndFro(benchmark::State& state, host::GraphicsDisplay& display) {
    const FanPlot plot = CurrentFanLayout().Plot();
    FanRecords records(5, {u"Chassis Fan 1",
                           {.SourceCount = 2, .MaxTemp = 100, .Presets = PRESETS},
                           {.Mode = FAN_MODE_CUSTOMIZE, .Curve = CURVE},
                           plot});
    FanTuningScreen screen{records};
    const auto dragTo = [&](int temperature, int duty) {
        HandleAndShow(screen, {.Type = ACTION_TYPE_POINTER,
                               .Pointer = {true, {plot.XOf(temperature), plot.YOf(duty)}, POINTER_EVENT_DRAG}});
    };
    HandleAndShow(screen, {.Type = ACTION_TYPE_KEY, .Key = {.ScanCode = SCAN_DOWN}});
    HandleAndShow(screen, {.Type = ACTION_TYPE_KEY, .Key = {.UnicodeChar = CHAR_CARRIAGE_RETURN}});
    dragTo(50, 40);
    int step = 0;
    for ([[maybe_unused]] auto turn : state) {
        display.PixelsSent = 0;
        step = step % 8 + 1;
        dragTo(50 + step, 40 + step);
        if (display.PixelsSent == 0 || records[1].Curve[2].Temperature != 50 + step) {
            state.SkipWithError("the point does not follow");
        }
    }
}

void DragFanPoint(benchmark::State& state) {
    FormsMachine machine;
    host::AddGeneratedFiles(machine.Volume);
    machine.Display.SetModes({{FRAME_SIZE.Width, FRAME_SIZE.Height}});
    gGraphicsOutput = &machine.Display.Protocol;
    if (IsError(StartGraphicScreen())) {
        state.SkipWithError("the screen does not start");
        return;
    }
    ComposeAndFlush();
    DragToAndFro(state, machine.Display);
    StopGraphicScreen();
}

const Figure gDragFanPoint{"Drag step of a fan point", DragFanPoint, 3, "a frame copy", CopyFrame};

} // namespace
