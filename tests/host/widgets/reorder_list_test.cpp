#include "art/controls.h"
#include "tests/host/support/screen_test.h"
#include "widgets/graphic_screen.h"
#include "widgets/reorder_list.h"

namespace host {
namespace {

// Four rows of cards, of which a pinned one is also locked.
class CardList : public ReorderList {
public:
    explicit CardList(const ReorderListSettings& settings) : ReorderList{settings} {
        SetArea({100, 100, settings.Card.Width, 4 * settings.Card.Height + 60});
        SetArrowImages({ART_SCROLL_UP, ART_SCROLL_UP_HOVER, ART_SCROLL_DOWN, ART_SCROLL_DOWN_HOVER, 18});
    }

    // The cards from first to last, as the letters of their indices.
    std::string Sequence() const {
        std::string letters;
        for (int order = 1; order <= Count(); ++order) {
            letters += static_cast<char>('A' + IndexOfOrder(order).value());
        }
        return letters;
    }

private:
    bool IsCardLocked(int index) const override { return Card(index).Pinned; }
    void SetUpSecondButton(int /*index*/, Button& button) override {
        button.SetFaces({ART_CLOSE_BUTTON, ART_CLOSE_BUTTON, ART_CLOSE_BUTTON_HOVER});
    }
};

class ReorderListTest : public ScreenTest {
protected:
    ~ReorderListTest() override { List.reset(); }

    void Open(const std::vector<String>& texts) {
        const auto face = [this](Color top) {
            return *ShapePainter(Settings.Card, Rect::Of(Settings.Card),
                                 {.Style = SHAPE_RECT | SHAPE_GRADIENT_B, .Outline = 0x463D36, .Fill = top});
        };
        List = std::make_unique<CardList>(Settings);
        ASSERT_EQ(List->CreateCards(texts, face(0x311100), face(0x9C3700)), EFI_SUCCESS);
        ASSERT_TRUE(List->SetFocus(true));
        Redraw();
    }

    void Open(int count) { Open(std::vector<String>(count, u"Disk")); }

    void Redraw() {
        CreateBackgroundLayers();
        ASSERT_EQ(DrawAndFlush(*List), EFI_SUCCESS);
    }

    EFI_STATUS Send(Point at, PointerEvent event, bool moved = true) {
        ActionRecord action{.Type = ACTION_TYPE_POINTER, .Pointer = {moved, at, event}};
        return List->HandleAction(action);
    }

    Point Middle(int index) const { return List->Card(index).Bounds().Center(); }

    ReorderListSettings Settings{
        .Card = {240, 52},
        .RowSpacing = 4,
        .DragDivisor = 2,
        .Text = {.Origin = {43, 1}, .RightMargin = 30, .CappedGap = 4, .NormalFont = {13, 13}, .FocusedFont = {15, 15}},
        .NormalText = 0xA9A9A9,
        .FocusedText = 0xFAFAFA,
    };
    std::unique_ptr<CardList> List;
};

TEST_F(ReorderListTest, PlusAndMinusMoveTheFocusedCardButNeverToTheLastPlace) {
    const struct {
        Key Pressed;
        EFI_STATUS Status;
        const char* Sequence;
        int FirstVisible;
    } steps[] = {
        {u'+', EFI_UNSUPPORTED, "ABCDEF", 1},  {u'-', EFI_SUCCESS, "BACDEF", 1},
        {u'-', EFI_SUCCESS, "BCADEF", 1},      {SCAN_DOWN, EFI_SUCCESS, "BCADEF", 1},
        {u'-', EFI_SUCCESS, "BCAEDF", 2},      {u'-', EFI_UNSUPPORTED, "BCAEDF", 2},
        {SCAN_DOWN, EFI_SUCCESS, "BCAEDF", 3}, {SCAN_DOWN, EFI_UNSUPPORTED, "BCAEDF", 3},
        {u'+', EFI_SUCCESS, "BCAEFD", 3},      {SCAN_ESC, EFI_UNSUPPORTED, "BCAEFD", 3},
    };
    StartScreen();
    Open(6);
    // Keys heed neither the pin nor the lock.
    List->Card(1).Pinned = List->Card(5).Pinned = true;
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        EXPECT_EQ(SendKey(*List, step.Pressed), step.Status);
        EXPECT_EQ(List->Sequence(), step.Sequence);
        EXPECT_EQ(List->FirstVisible(), step.FirstVisible);
    }
    EXPECT_EQ(SendKey(*List, u'\r'), EFI_SUCCESS);
    EXPECT_TRUE(List->ItemClicked);

    // The pointer follows the keys, and the reading that this causes is not the user's.
    EXPECT_TRUE(List->Card(5).Bounds().Contains(Pointer.Position()));
    EXPECT_EQ(SendPointer(*List, Middle(0)), EFI_UNSUPPORTED);
    EXPECT_EQ(SendPointer(*List, Middle(0)), EFI_SUCCESS);
    EXPECT_EQ(List->FocusedIndex, 0);
}

TEST_F(ReorderListTest, ADraggedCardTakesThePlaceThatItCoversByHalf) {
    const struct {
        int Card;
        std::vector<int> Path;
        int Pinned;
        const char* Sequence;
    } cases[] = {
        {0, {25}, 4, "ABCDE"},
        {0, {35}, 4, "BACDE"},
        {0, {500}, 4, "BCDAE"},
        {3, {-25}, 4, "ABCDE"},
        {3, {-35}, 4, "ABDCE"},
        {3, {-300}, 4, "DABCE"},
        {1, {60, 120, 60, 0}, 4, "ABCDE"},
        {0, {60, 120, 500}, 3, "BCADE"},
        {3, {-60}, 2, "ABDCE"},
        {2, {-10, -60}, 2, "ABCDE"},
    };
    StartScreen();
    for (const auto& drag : cases) {
        SCOPED_TRACE(&drag - cases);
        Open(5);
        List->Card(drag.Pinned).Pinned = true;
        const Point firstRow = Middle(0);
        const Point start = Middle(drag.Card);
        Ignore(Send(start, POINTER_EVENT_DRAG, false));
        EXPECT_EQ(List->DragCount, 1u);
        for (const int distance : drag.Path) {
            Ignore(Send(start + Point{0, distance}, POINTER_EVENT_DRAG));
            Redraw();
        }
        Ignore(Send(start + Point{0, drag.Path.back()}, POINTER_EVENT_DROP));
        EXPECT_EQ(List->Sequence(), drag.Sequence);
        EXPECT_EQ(List->DragCount, 0u);
        EXPECT_FALSE(List->ItemClicked);
        EXPECT_EQ(Middle(drag.Card).Y, firstRow.Y + 56 * (List->Card(drag.Card).Order - 1));
    }
}

TEST_F(ReorderListTest, ACardThatIsLetGoFallsBackIntoItsRow) {
    StartScreen();
    Open(3);
    const Rect row = List->Card(1).Bounds();
    EXPECT_EQ(Send(row.Origin(), POINTER_EVENT_DRAG), EFI_SUCCESS);
    EXPECT_FALSE(List->IsHeld(1));

    EXPECT_EQ(Send(row.Center(), POINTER_EVENT_DRAG), EFI_SUCCESS);
    EXPECT_EQ(Send(row.Center() + Point{500, 10}, POINTER_EVENT_DRAG), EFI_SUCCESS);
    EXPECT_EQ(List->Card(1).Bounds(), row.Translated({0, 10}));
    EXPECT_EQ(SendKey(*List, u'\r'), EFI_UNSUPPORTED);
    EXPECT_EQ(SendKey(*List, SCAN_ESC), EFI_SUCCESS);
    EXPECT_EQ(List->Card(1).Bounds(), row);
    EXPECT_EQ(List->DragCount, 0u);
}

TEST_F(ReorderListTest, AClickChoosesTheCardWhetherHeldFocusedOrPinned) {
    StartScreen();
    Open(4);
    List->Card(2).Pinned = true;
    List->Card(3).Choosable = false;
    for (const bool pressedFirst : {false, true}) {
        for (int index = 0; index < 4; ++index) {
            Ignore(Send(Middle(index), pressedFirst ? POINTER_EVENT_DRAG : POINTER_EVENT_NONE));
            Ignore(Send(Middle(index), POINTER_EVENT_CLICK));
            EXPECT_EQ(List->FocusedIndex, index);
            EXPECT_EQ(List->ItemClicked, index != 3);
            EXPECT_FALSE(List->IsHeld(index));
        }
    }
}

TEST_F(ReorderListTest, TheWindowNeverPassesTheLastNavigableCard) {
    StartScreen();
    Open(7);
    List->NavigableCount = 6;
    const Rect area = List->Bounds();
    const Point up{area.Center().X, area.Y + 10};
    const Point down{area.Center().X, area.Bottom() - 10};
    for (const auto& [arrow, first] : {std::pair{up, 1}, {down, 2}, {down, 3}, {down, 3}, {up, 2}}) {
        Ignore(Send(arrow, POINTER_EVENT_CLICK));
        EXPECT_EQ(List->FirstVisible(), first);
    }
    List->NavigableCount = 2;
    Machine.Log.Clear();
    Redraw();
    EXPECT_EQ(List->FirstVisible(), 1);
    EXPECT_EQ(Machine.Log.DrawnTexts().size(), 2u);
}

TEST_F(ReorderListTest, ASecondButtonTakesItsClickAndMovesWithItsCard) {
    StartScreen();
    Settings.SecondButtonOffset = {210, 14};
    Open(3);
    const Rect row = List->Card(1).Bounds();
    const Point button = row.Origin() + Point{220, 24};
    EXPECT_EQ(Send(button, POINTER_EVENT_CLICK), EFI_SUCCESS);
    EXPECT_TRUE(List->SecondClicked);
    Redraw();
    const auto pressed = [this](Point at) { return Color{Machine.Display.At(at.X, at.Y - 8)}.Red() > 0xB0; };
    EXPECT_TRUE(pressed(button));
    EXPECT_FALSE(pressed(button - Point{0, 56}));

    Ignore(Send(button, POINTER_EVENT_DRAG));
    Ignore(Send(button + Point{0, 9}, POINTER_EVENT_DRAG));
    EXPECT_EQ(List->Card(1).SecondButton->Bounds().Y, row.Y + 14 + 9);
}

TEST_F(ReorderListTest, LongTextsStayOnTheirCards) {
    for (const Size mode : {STANDARD_SCREEN, WIDE_SCREEN}) {
        StartScreen(mode);
        Machine.Log.Clear();
        Open({u"Disable\n", u"UEFI: Generic Flash Disk 8.07, Partition 1 (7680 MB)", String(2000, u'W'), u"", u"Last"});
        EXPECT_EQ(Machine.Log.DrawnTexts().size(), 1u + 2 + 2);
        Ignore(Send(Middle(1), POINTER_EVENT_DRAG));
        Ignore(Send(Middle(1) - Point{0, 12}, POINTER_EVENT_DRAG));
        Redraw();
        SaveScreenshot("reorder-list");
        Settings.Card = {480, 79};
        Settings.Text = {.Origin = {66, 2}, .CappedGap = 7, .NormalFont = {21, 21}, .FocusedFont = {23, 23}};
    }
}

TEST_F(ReorderListTest, AListWithoutMemoryHasNoCardsAndTakesNothing) {
    StartScreen();
    const std::vector<String> texts(3);
    Settings.Card = {1 << 20, 1 << 20};
    List = std::make_unique<CardList>(Settings);
    EXPECT_EQ(List->CreateCards(texts, {}, {}), EFI_OUT_OF_RESOURCES);
    EXPECT_EQ(List->Count(), 0);
    Redraw();
    EXPECT_EQ(SendKey(*List, u'\r'), EFI_UNSUPPORTED);
    EXPECT_EQ(Send({110, 110}, POINTER_EVENT_DRAG), EFI_UNSUPPORTED);
}

} // namespace
} // namespace host
