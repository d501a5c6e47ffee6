#include "forms/question_value.h"
#include "graphics/fitted_text.h"
#include "graphics/image.h"
#include "graphics/popup_backdrop.h"
#include "graphics/text_bitmap.h"
#include "platform/board/settings.h"
#include "protocols/browser_variables.h"
#include "protocols/memory_info.h"
#include "tests/host/support/setup_test.h"
#include "uefi/protocol.h"

namespace {

using host::ENTER;
using Texts = std::vector<std::string>;

constexpr CHAR16 TAB = u'\t';

class DramEditor : public host::SetupTest {
protected:
    void FocusLauncher(Size screen = {1024, 768}) {
        EnterSetup(screen);
        OpenTab("Overclock");
        Open("DRAM Configuration");
        Focus("DRAM Tunora");
    }

    void Launch(Size screen = {1024, 768}) {
        FocusLauncher(screen);
        Press({ENTER});
        ASSERT_TRUE(Machine.Log.Drew("Memory Slot Selection"));
    }

    // The values in the box that has just been drawn.
    Texts Listed() const {
        Texts lines;
        for (const std::string& text : Machine.Log.DrawnTexts()) {
            if (text.contains(">>> ") && !std::ranges::contains(lines, text.substr(text.find(">>> ") + 4))) {
                lines.push_back(text.substr(text.find(">>> ") + 4));
            }
        }
        return lines;
    }

    static UINT64 Edited(UINTN offset, UINTN width = 2) { return *GetQuestionNumber(VAR_INDEX_SETUP, offset, width); }
    static bool IsOpen() { return !gBackdropShowsHelpPane; }

    // Without the bottom bar, whose clock runs.
    std::vector<UINT32> Page() const {
        const auto pixels = Machine.Display.Pixels().first(1024UZ * 730);
        return {pixels.begin(), pixels.end()};
    }

    static constexpr Color GRID_OUTLINE = 0xFF9898;

    Color At(int x, int y) const { return Color{Machine.Display.Pixels()[y * 1024 + x] & 0xFFFFFF}; }

    // The top left corner of the grid's outline, found by walking into it from the left and from above.
    Point GridCorner() const {
        Point corner{243, 150};
        while (At(corner.X, 400) != GRID_OUTLINE) {
            ++corner.X;
        }
        while (At(corner.X + 10, corner.Y) != GRID_OUTLINE) {
            ++corner.Y;
        }
        return corner;
    }

    // The first slot that holds a module.
    static const MemorySlotRecord& FirstPopulatedSlot() {
        const MemorySlotRecord* slot = FindProtocol<MemoryInfoProtocol>()->Slots;
        while (slot->Module == nullptr) {
            ++slot;
        }
        return *slot;
    }
};

TEST_F(DramEditor, TheKeysReachOnlyCellsWithData) {
    Launch();
    Press({TAB, SCAN_LEFT, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_DOWN, SCAN_RIGHT, ENTER});
    Press({SCAN_LEFT, SCAN_UP, SCAN_UP, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, ENTER});
    Press(std::vector<host::Key>(9, SCAN_DOWN));
    // Once round the ring, to the same cell.
    Press({TAB, TAB, TAB, TAB, ENTER});
    Snapshot("dram_marks");
    Press({TAB, ENTER});
    EXPECT_EQ(Listed(), (Texts{"Data Rate = 2666", "tCL = 16", "tFAW = 34"}));
    Press({SCAN_LEFT, ENTER});
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Edited(0x6DF), 2667U);
    EXPECT_EQ(Edited(0x6CC), 16U);
    EXPECT_EQ(Edited(0x6D1), 0U);
    EXPECT_TRUE(Machine.Log.Drew("2667"));
}

TEST_F(DramEditor, MarksOfEverySlotAreWrittenByTheirModulesType) {
    ApplyBoardSettings("dimm_1_type=3");
    FocusLauncher({1920, 1080});
    const UINTN pool = Machine.Pool.LiveBytes();
    Press({ENTER});
    ASSERT_TRUE(Machine.Log.Drew("Memory Slot Selection"));
    // What lay under the editor and its picture are about a screen each; its faces are in the picture.
    EXPECT_LT(Machine.Pool.LiveBytes() - pool, UINTN{4} * 1920 * 1080 * 5 / 2);
    Press({TAB, ENTER, TAB, TAB, TAB, ENTER, SCAN_DOWN});
    Snapshot("dram_slot_list");
    Press({ENTER, TAB, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, ENTER, TAB, ENTER, SCAN_LEFT, ENTER});
    EXPECT_EQ(Edited(0x6CC), 15U);
    EXPECT_EQ(Edited(0x6D3), 14U);
    EXPECT_EQ(Edited(0x6DE, 1), 2U);
    EXPECT_EQ(Edited(0x6D7), 278U);
    EXPECT_EQ(Edited(0x6E2), 0U);
}

TEST_F(DramEditor, TheSlotListShowsEachSlotAtOnceAndEscTakesThatBack) {
    ApplyBoardSettings("dimm_3_type=3");
    Launch();
    const auto before = Page();
    Press({ENTER, SCAN_DOWN});
    EXPECT_TRUE(Machine.Log.Drew("DDR3-2133"));
    EXPECT_TRUE(Machine.Log.Drew("1.50 V"));
    Press({SCAN_ESC});
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(Page() == before);
}

// The set on the right has no data: its marks have no value to show, but are listed all the same.
TEST_F(DramEditor, AClickMarksEvenASetWithoutData) {
    Launch();
    Click({930, 190});
    Click({940, 695});
    const Texts listed = Listed();
    ASSERT_EQ(listed.size(), 10U);
    EXPECT_EQ(listed.front(), "Data Rate = ");
}

TEST_F(DramEditor, ThePointerMarksCellsAndSets) {
    Launch();
    Click({930, 190});
    Click({930, 230});
    Click({540, 190});
    Click({540, 270});
    Click({670, 310});
    Click({940, 695});
    const Texts listed = Listed();
    ASSERT_EQ(listed.size(), 9U);
    EXPECT_EQ(Texts(listed.begin(), listed.begin() + 3), (Texts{"Data Rate = 1866", "tCL = 16", "tRCD = 13"}));
}

TEST_F(DramEditor, ARightClickClosesItOnlyWhereNoPartTakesIt) {
    Launch();
    Pointer.Click({930, 190}, POINTER_EVENT_BACK);
    RunPointer();
    EXPECT_TRUE(IsOpen()) << "over the names of the value sets";
    Pointer.Click({100, 600}, POINTER_EVENT_BACK);
    RunPointer();
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Edited(0x6DF), 0U);
}

TEST_F(DramEditor, EveryOtherWayOutWritesNothingAndPutsThePageBack) {
    FocusLauncher();
    const auto before = Page();
    const std::vector<host::Key> ways[] = {
        {TAB, ENTER, SCAN_ESC},
        {TAB, TAB, TAB, ENTER},
        {TAB, ENTER, TAB, TAB, ENTER, ENTER},
        {TAB, ENTER, TAB, TAB, ENTER, SCAN_LEFT, SCAN_ESC},
    };
    for (const auto& keys : ways) {
        Press({ENTER});
        ASSERT_TRUE(IsOpen());
        Press(keys);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(Edited(0x6DF), 0U);
        EXPECT_EQ(gOpenPopupCount, 0U);
        EXPECT_TRUE(Page() == before);
    }
}

TEST_F(DramEditor, TheFocusedValueSetIsNamedOverItsColumnLessOnePixel) {
    Launch();
    Press({TAB, SCAN_RIGHT});
    constexpr int CELL_WIDTH = 128;
    constexpr int STRIP_HEIGHT = 16 + 20 + 1;
    constexpr Color FOCUS_COLOR = 0xFF8C8C;
    // The names stand in a strip above the grid, inside its outline.
    const Point corner = GridCorner();
    const Rect column{corner.X + 2 + CELL_WIDTH - 1, corner.Y - STRIP_HEIGHT, CELL_WIDTH, STRIP_HEIGHT};

    const CHAR16* name = FirstPopulatedSlot().Timings->RowName[1];
    PixelBuffer expected = *AllocatePixels(column.Extent(), 0);
    PaintText(expected.View(), Rect::Of(column.Extent()), name, {22, 22}, FOCUS_COLOR, TEXT_CENTER);
    int inked = 0;
    for (int y = 0; y < column.Height; ++y) {
        for (int x = 0; x < column.Width; ++x) {
            if ((expected.View().Row(y)[x].Value & 0xFFFFFF) == FOCUS_COLOR) {
                ++inked;
                EXPECT_EQ(At(column.X + x, column.Y + y), FOCUS_COLOR) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(inked, 20);
}

// Each name is centred by its rendered height on a row of the cells' height that begins two pixels above the grid.
TEST_F(DramEditor, TheTimingNamesStandOnRowsThatBeginAboveTheGrid) {
    Launch();
    constexpr int CELL_HEIGHT = 40;
    const auto pixels = Machine.Display.Pixels();
    const auto [left, top] = GridCorner();
    const MemorySlotRecord& slot = FirstPopulatedSlot();
    // The height of the ink's centre: by coverage in a picture of the name, by the green of the text on the screen.
    for (int timing = 0; timing < 3; ++timing) {
        SCOPED_TRACE(timing);
        const TextBitmap name = *RenderText(slot.Timings->ColumnName[timing], {18, 18}, 0xFFFFFF);
        double weight = 0;
        double sum = 0;
        for (int y = 0; y < name.Height(); ++y) {
            for (const Pixel pixel : name.Pixels.View().Row(y)) {
                weight += pixel.Alpha();
                sum += pixel.Alpha() * y;
            }
        }
        const double expected = top - 2 + timing * CELL_HEIGHT + (CELL_HEIGHT - name.Height()) / 2 + sum / weight;
        weight = sum = 0;
        for (int y = top + timing * CELL_HEIGHT - 10; y < top + (timing + 1) * CELL_HEIGHT - 10; ++y) {
            for (int x = left - 100; x < left - 10; ++x) {
                const int green = (pixels[y * 1024 + x] >> 8 & 0xFF) > 0x40 ? pixels[y * 1024 + x] >> 8 & 0xFF : 0;
                weight += green;
                sum += green * y;
            }
        }
        EXPECT_NEAR(sum / weight, expected, 0.6);
    }
}

TEST_F(DramEditor, ItDoesNotOpenOutsideSetup) {
    PowerOn();
    auto* memory = FindProtocol<MemoryInfoProtocol>();
    ASSERT_NE(memory->Launcher, nullptr);
    EXPECT_EQ(memory->Launcher(memory, 1), EFI_NOT_READY);
}

} // namespace
