/*
 * Tests a list box of five visible rows by sending it keys and pointer events and reading back its
 * selection, its callbacks and the screen. Open builds the list, fills it and draws it once, and
 * TopItem draws it again to learn from the logged texts which item the window starts with. The
 * current layout gives the sizes, so StartScreen must come before Make or Open.
 */
#include "art/controls.h"
#include "core/hii_strings.h"
#include "graphics/graphic_screen_context.h"
#include "tests/host/support/screen_test.h"
#include "widgets/list_box.h"

namespace host {
namespace {

constexpr int ROWS = 5;
// A colour to look for on the screen: TopItem expects it in the corner of the selected row.
constexpr Color BAR = 0xC80305;

class ListBoxTest : public ScreenTest {
protected:
    // Chosen is declared after List and would be destroyed first, while the list still holds a
    // callback that writes to it. Resetting the list here keeps that order right.
    ~ListBoxTest() override { List.reset(); }

    void Make() {
        const FontSize font = CurrentLayout().Font;
        // Leaves 7 pixels above and below the text, matching TextY. With a font 20 high a row is
        // 34, and the list is 5 * (34 + 2) + 20 = 200 high, the 20 being the offset at top and
        // bottom.
        const int rowHeight = font.Height + 14;
        List = std::make_unique<ListBox>(ListBoxSettings{
            .Row = {300, rowHeight}, .Offset = {10, 10}, .TextY = 7, .VisibleRows = ROWS, .RowSpacing = 2});
        List->SetArea({100, 100, 350, ROWS * (rowHeight + 2) + 20});
        List->SetColors(EASY_MODE_PANEL_COLORS);
        List->SetFaces(1);
        List->SetCallback([this](int index) { Chosen.push_back(index); });
    }

    void Open(std::vector<String> items, int selected = 0) {
        Make();
        List->SetItems(std::move(items));
        List->SetHighlight(0xDCDCDC, 0xFAFAFA, BAR);
        List->Select(selected);
        // A failed ASSERT leaves only this function, and the calling test goes on.
        ASSERT_EQ(DrawAndFlush(*List), EFI_SUCCESS);
    }

    static std::vector<String> Numbered(int count) {
        std::vector<String> items;
        for (int index = 0; index < count; ++index) {
            const std::string text = std::to_string(index);
            // Widens the text character by character, which is enough for digits.
            items.emplace_back(text.begin(), text.end());
        }
        return items;
    }

    // Of a numbered list, as it is drawn now.
    int TopItem() {
        // Clears the log so that it holds the texts of this drawing alone. The list must have at
        // least five items, all of them numbers, and the selected one must be in the window.
        Machine.Log.Clear();
        EXPECT_EQ(DrawAndFlush(*List), EFI_SUCCESS);
        const auto texts = Machine.Log.DrawnTexts();
        EXPECT_EQ(texts.size(), UINTN{ROWS});
        const Point corner = List->RowArea(List->Selected()).Origin();
        EXPECT_EQ(Machine.Display.At(corner.X, corner.Y), BAR.Value);
        return std::stoi(texts.at(0));
    }

    std::unique_ptr<ListBox> List;
    std::vector<int> Chosen;
};

TEST_F(ListBoxTest, KeysMoveTheSelectionAndTheWindow) {
    const struct {
        Key Pressed;
        int Selected;
        int Top;
    } steps[] = {
        {SCAN_UP, 5, 5},    {SCAN_PAGE_UP, 1, 0},   {SCAN_PAGE_UP, 0, 0},   {SCAN_UP, 0, 0},         {SCAN_END, 0, 0},
        {SCAN_DOWN, 1, 0},  {SCAN_PAGE_DOWN, 5, 5}, {SCAN_PAGE_DOWN, 9, 7}, {SCAN_PAGE_DOWN, 11, 7}, {SCAN_DOWN, 11, 7},
        {SCAN_HOME, 11, 7}, {SCAN_PAGE_UP, 7, 3},   {SCAN_DOWN, 8, 4},
    };
    StartScreen();
    // Twelve items in five rows, so the window can start at 7 at the latest. A page moves the
    // selection by four: down from 1 it goes to 5, which becomes the top row, and up from 11 to 7,
    // which becomes the bottom row of a window from 3. Home and End, like a move beyond either
    // end, are taken as handled but change nothing.
    Open(Numbered(12), 6);
    EXPECT_EQ(TopItem(), 6);
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        EXPECT_EQ(SendKey(*List, step.Pressed), EFI_SUCCESS);
        EXPECT_EQ(List->Selected(), step.Selected);
        EXPECT_EQ(TopItem(), step.Top);
    }
    EXPECT_EQ(SendKey(*List, u'\r'), EFI_SUCCESS);
    EXPECT_EQ(Chosen, std::vector{8});
    EXPECT_EQ(SendKey(*List, u'x'), EFI_UNSUPPORTED);
    EXPECT_EQ(SendKey(*List, SCAN_ESC), EFI_ABORTED);
}

TEST_F(ListBoxTest, ThePointerSelectsAndTheWheelTakesItAlong) {
    StartScreen();
    Open(Numbered(12));
    EXPECT_EQ(SendPointer(*List, List->RowArea(2).Origin()), EFI_SUCCESS);
    // A click reports the selection, whatever row it falls on.
    EXPECT_EQ(SendPointer(*List, List->RowArea(4).Center(), POINTER_EVENT_CLICK), EFI_SUCCESS);
    EXPECT_EQ(SendPointer(*List, List->RowArea(5).Center(), POINTER_EVENT_CLICK), EFI_UNSUPPORTED);
    EXPECT_EQ(Chosen, std::vector{2});

    // Taken before the wheel turns, because RowArea moves with the window. Four steps bring the
    // selection from 2 to 6 and the window to 2, so item 6 lies in this last row and the pointer
    // is put on it.
    const Point lastRow = List->RowArea(ROWS - 1).Center();
    EXPECT_EQ(SendPointer(*List, {}, POINTER_EVENT_NONE, 4), EFI_SUCCESS);
    EXPECT_EQ(List->Selected(), 6);
    EXPECT_EQ(Pointer.Position(), lastRow);
    // A turn far beyond the start stops at item 0.
    EXPECT_EQ(SendPointer(*List, {}, POINTER_EVENT_NONE, -100), EFI_SUCCESS);
    EXPECT_EQ(TopItem(), 0);
    EXPECT_EQ(SendPointer(*List, {}, POINTER_EVENT_BACK), EFI_ABORTED);
}

TEST_F(ListBoxTest, TheThumbReachesBothEnds) {
    StartScreen();
    Open(Numbered(40));
    const Rect row = List->RowArea(0);
    const int x = row.Right() + 13;
    const auto drag = [&](int from, int to) {
        Ignore(SendPointer(*List, {x, from}));
        EXPECT_EQ(SendPointer(*List, {x, from}, POINTER_EVENT_DRAG), EFI_SUCCESS);
        EXPECT_EQ(SendPointer(*List, {x, to}, POINTER_EVENT_DRAG), EFI_SUCCESS);
        return TopItem();
    };
    EXPECT_EQ(drag(row.Y + 22, 700), 35);
    // The window now shows 35 to 39, so row 40 would begin just below it, and 24 pixels higher
    // lies the thumb at its lower end.
    EXPECT_EQ(drag(List->RowArea(40).Y - 24, 0), 0);
    // Scrolling by the thumb is not a choice, so the callback stays silent.
    EXPECT_TRUE(Chosen.empty());
}

TEST_F(ListBoxTest, AnEmptyListMovesNothingAndCallsNobody) {
    StartScreen();
    Open({});
    for (const Key& key : std::initializer_list<Key>{SCAN_PAGE_DOWN, SCAN_DOWN, SCAN_PAGE_UP, SCAN_UP, u'\r'}) {
        Ignore(SendKey(*List, key));
    }
    Ignore(SendPointer(*List, List->RowArea(0).Center(), POINTER_EVENT_CLICK, 1));
    EXPECT_EQ(DrawAndFlush(*List), EFI_SUCCESS);
    // Selected() is 0 here although there is no item 0, so it is no valid index until ItemCount
    // has been checked.
    EXPECT_EQ(List->Selected(), 0);
    EXPECT_TRUE(Chosen.empty());
}

TEST_F(ListBoxTest, IdsWithoutAStringAreDropped) {
    StartScreen();
    Make();
    const EFI_STRING_ID ids[] = {NO_STRING, AddStringAllLanguages(gHiiHandle, u"Slot A"), 0xF000,
                                 AddStringAllLanguages(gHiiHandle, u"Slot B")};
    // Dropped ids leave no gap: Slot B is fourth among the ids but becomes item 1, so an item's
    // index is not its position in the array.
    List->SetItems(gHiiHandle, ids);
    ASSERT_EQ(List->ItemCount(), 2);
    EXPECT_EQ(List->ItemText(1), u"Slot B");
}

TEST_F(ListBoxTest, NothingOfALongItemLiesOutsideThePanel) {
    for (const Size mode : {STANDARD_SCREEN, WIDE_SCREEN}) {
        StartScreen(mode);
        const auto before = ScreenPixels();
        for (const UINT32 flags : std::initializer_list<UINT32>{LIST_TEXT_RIGHT, LIST_TEXT_CENTER, 0}) {
            Open({u"English", u"Español", u"some", String(400, u'W'), u"Русский", u"日本語"}, 1);
            List->ListFlags = flags;
            List->SetArrowImages(ART_SCROLL_UP);
            ASSERT_EQ(DrawAndFlush(*List), EFI_SUCCESS);
            SaveScreenshot("list-box");
            // Close puts back only what lay under the list, so any ink of the 400 letters beyond
            // its edges would remain and fail the comparison.
            List->Close();
            EXPECT_TRUE(ScreenPixels() == before);
        }
    }
}

} // namespace
} // namespace host
