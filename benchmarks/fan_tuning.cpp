// One step of dragging a point of a fan curve at 1920 x 1080, from the pointer's reading to the pixels.
#include "benchmarks/figure.h"
#include "benchmarks/frame_copy.h"
#include "benchmarks/whole_machine.h"
#include "graphics/compositor.h"
#include "tools/fan/fan_tuning_layout.h"
#include "tools/fan/fan_tuning_screen.h"
#include "ui/application.h"

namespace {

// Handling, drawing and composing are all timed together, as the pixels go out only at the end of
// the three.
void HandleAndShow(FanTuningScreen& screen, ActionRecord action) {
    Ignore(screen.HandleAction(action));
    Ignore(screen.Draw());
    ComposeAndFlush();
}

void DragFanPoint(benchmark::State& state) {
    static WholeMachine board;
    if (gApplication == nullptr) {
        board.EnterSetup(FRAME_SIZE);
    }
    const FanPlot plot = CurrentFanLayout().Plot();
    FanRecords records = *LoadFanSettings(plot);
    FanTuningRecord& firstFan = records[ALL_FANS + 1];
    firstFan.PendingMode = FAN_MODE_CUSTOMIZE;
    // `point` refers to the live curve in `records`, while `start` is a copy. The loop can thus
    // compare where the point is with where it began.
    const FanPoint& point = firstFan.Curve[2];
    const FanPoint start = point;

    FanTuningScreen screen{records};
    const auto dragBy = [&](int step) {
        // One step adds the same number to temperature and duty, and the plot turns the two into
        // the pixel to drag to.
        const Point to{plot.XOf(start.Temperature + step), plot.YOf(start.Duty + step)};
        HandleAndShow(screen, {.Type = ACTION_TYPE_POINTER, .Pointer = {true, to, POINTER_EVENT_DRAG}});
    };
    HandleAndShow(screen, {.Type = ACTION_TYPE_KEY, .Key = {.ScanCode = SCAN_DOWN}});
    HandleAndShow(screen, {.Type = ACTION_TYPE_KEY, .Key = {.UnicodeChar = CHAR_CARRIAGE_RETURN}});
    // The first drag goes to the point's own place and takes hold of it before timing begins.
    dragBy(0);
    int step = 0;
    for ([[maybe_unused]] auto turn : state) {
        board.Machine.Log.Clear();
        board.Machine.Display.PixelsSent = 0;
        // The step runs from 1 to 8 and then back to 1, since 8 % 8 + 1 = 1. It never repeats, so
        // every turn must move the point and send pixels.
        step = step % 8 + 1;
        dragBy(step);
        if (board.Machine.Display.PixelsSent == 0 || point.Temperature != start.Temperature + step) {
            state.SkipWithError("the point does not follow");
        }
    }
    screen.Close();
}

const Figure gDragFanPoint{"Drag step of a fan point", DragFanPoint, 3, "a frame copy", CopyFrame};

} // namespace
