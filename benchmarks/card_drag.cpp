// One step of dragging a card over a full boot-priority tile at 1920 x 1080, from the pointer's reading to the pixels.
#include "benchmarks/figure.h"
#include "benchmarks/frame_copy.h"
#include "benchmarks/whole_machine.h"
#include "easymode/easy_page.h"
#include "easymode/tiles/boot_priority_tile.h"

namespace {

constexpr UINT16 OPTION_COUNT = 8;
constexpr int STEP = 20;
// The card goes down 15 steps of 20 pixels, 300 in all, and comes back the same way, so a round
// trip takes 30 turns.
constexpr int STEPS_DOWN = 15;

void DragCard(benchmark::State& state) {
    // The library may call this function several times in one process, with more turns each time.
    // The board is therefore static, and it is filled and put into easy mode by the first call
    // alone.
    static WholeMachine board;
    if (gEasyModePage == nullptr) {
        for (UINT16 number = 0; number < OPTION_COUNT; ++number) {
            board.AddBootableOption(number);
        }
        board.EnterEasyMode(FRAME_SIZE);
    }
    const auto& tile = static_cast<BootPriorityTile&>(*gEasyModePage->TileAt(EASY_TILE_BOOT_PRIORITY));
    const CardList& cards = *tile.List.ShownList();
    const Point start = cards.Card(*cards.IndexOfOrder(1)).Bounds().Center();
    const auto send = [](Point at, PointerEvent event) {
        ActionRecord action{.Type = ACTION_TYPE_POINTER,
                            .Pointer = {.Moved = true, .Position = at, .EventCode = event}};
        return gEasyModePage->HandleAction(action);
    };

    // The pauses of the lift are not measured.
    board.Pointer.Hold(start);
    board.RunPointer();
    int step = 0;
    for ([[maybe_unused]] auto turn : state) {
        step = (step + 1) % (2 * STEPS_DOWN);
        board.Machine.Log.Clear();
        board.Machine.Display.PixelsSent = 0;
        // The offset rises and falls: step 14 gives 280, step 15 gives 300, step 16 gives min(16,
        // 14) * 20 = 280. Neighbouring turns always differ, so each must send pixels.
        if (Handled(send(start + Point{0, STEP * std::min(step, 2 * STEPS_DOWN - step)}, POINTER_EVENT_DRAG))) {
            state.SkipWithError("the whole page is to be drawn");
        } else if (board.Machine.Display.PixelsSent == 0) {
            state.SkipWithError("the card does not move");
        }
    }
    // Dropped where it was lifted, because the next call finds the same board and lifts a card
    // again.
    Ignore(send(start, POINTER_EVENT_DROP));
}

const Figure gDragStep{"Easy mode, one step of a card drag", DragCard, 3, "a frame copy", CopyFrame};

} // namespace
