// The dashboard at 1920 x 1080 while nobody touches it: the mean of its ticks, with those that renew the clock and the
// readings and those that slide the tools.
#include "benchmarks/figure.h"
#include "benchmarks/frame_copy.h"
#include "benchmarks/whole_machine.h"
#include "easymode/easy_page.h"

namespace {

using namespace std::chrono_literals;

// All that the dashboard does by itself happens at least once in so many ticks.
constexpr int TICKS_PER_ROUND = 200;

void IdleTick(benchmark::State& state) {
    static WholeMachine board;
    if (gEasyModePage == nullptr) {
        board.EnterEasyMode(FRAME_SIZE);
    }
    while (state.KeepRunningBatch(TICKS_PER_ROUND)) {
        board.Machine.Log.Clear();
        board.Machine.Cpu.RunFor(TICKS_PER_ROUND * 50ms);
        if (!board.Machine.Log.Drew("CPU Temperature")) {
            state.SkipWithError("the readings are not renewed");
        }
    }
}

const Figure gIdleTick{"Easy mode, idle tick", IdleTick, 0.5, "a frame copy", CopyFrame};

} // namespace
