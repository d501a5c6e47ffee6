#include "art/boot_priority.h"
#include "boot/load_option_list.h"
#include "easymode/easy_page.h"
#include "easymode/tiles/boot_priority_tile.h"
#include "forms/variable_cache.h"
#include "graphics/image_files.h"
#include "protocols/browser_variables.h"
#include "tests/host/support/setup_test.h"
#include "uefi/variable.h"

namespace {

using host::ENTER;
using Texts = std::vector<std::string>;

constexpr UINT16 OFF = 0xFFFF;
constexpr Size WIDE{1920, 1080};

class BootPriorityTest : public host::SetupTest {
protected:
    // Numbered from 1. A name that starts with '-' is inactive, and one that starts with '.' hidden.
    void AddOptions(const std::vector<String>& names) {
        Order order;
        for (const String& name : names) {
            order.push_back(order.size() + 1);
            const UINT32 attributes = name[0] == u'-' ? 0 : name[0] == u'.' ? 9 : 1;
            Machine.Variables.Set(BootVariableName(order.back()), EFI_GLOBAL_VARIABLE,
                                  host::MakeLoadOption(name, DevicePath{}.AsBytes(), attributes));
        }
        SetBootOrder(order);
    }

    // Makes an option a group of three legacy devices, and the dashboard anew.
    void MakeGroup(UINT16 number, UINT16 type, const Order& stored) {
        BootOption& group = *FindBootOption(number);
        const UINT8 path[] = {5, 1, 9, 0, static_cast<UINT8>(type), 0, 0, 0, 0, 0x7F, 0xFF, 4, 0};
        group.FilePath = *DevicePath::Parse(path);
        group.Devices = {{.BbsIndex = 4, .DisplayName = u"d4"},
                         {.BbsIndex = 5, .DisplayName = u"d5"},
                         {.BbsIndex = 6, .DisplayName = u"d6"}};
        Order value{type, 0, static_cast<UINT16>(2 + 2 * stored.size())};
        value.append_range(stored);
        ASSERT_EQ(gCurrentValues.Assign(VAR_INDEX_LEGACY_DEV_ORDER, ElementBytes(value)), EFI_SUCCESS);
        Press({SCAN_F6, SCAN_F6});
    }

    void FocusTile() {
        Press({SCAN_RIGHT, SCAN_RIGHT, SCAN_DOWN});
        ASSERT_TRUE(Tile().HasFocus);
    }

    static BootPriorityTile& Tile() {
        return static_cast<BootPriorityTile&>(*gEasyModePage->TileAt(EASY_TILE_BOOT_PRIORITY));
    }
    static CardList& Cards() { return *Tile().List.ShownList(); }
    static Point Row(int order) { return Cards().Card(*Cards().IndexOfOrder(order)).Bounds().Center(); }

    // From the top; the focused one is followed by '*'.
    static Texts Shown() {
        Texts texts;
        for (int order = Cards().FirstVisible(); order <= Cards().LastVisible(); ++order) {
            const int index = *Cards().IndexOfOrder(order);
            const String& text = Cards().Card(index).Text();
            texts.push_back(std::string{text.begin(), text.end()} + (index == Cards().FocusedIndex ? "*" : ""));
        }
        return texts;
    }

    // The rows of the title's ink, between the back button and the header icon.
    std::pair<int, int> TitleInkRows() {
        const Rect list = Tile().List.Bounds();
        const int iconHeight = CachedImage(ART_HEADER_CHOICE).Height();
        int top = INT_MAX;
        int bottom = INT_MIN;
        for (int y = list.Y; y < list.Y + iconHeight; ++y) {
            for (int x = list.X + list.Width / 4; x < list.Right() - list.Width / 4; ++x) {
                const UINT32 pixel = Machine.Display.At(x, y) & 0xFFFFFF;
                if (pixel == 0x9E724E) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        return {top - list.Y, bottom - list.Y};
    }

    static Order Cached() { return ParseOrder(gCurrentValues.Value(VAR_INDEX_BOOT_ORDER)); }
    static Order CachedDevices() { return ParseOrder(gCurrentValues.Value(VAR_INDEX_LEGACY_DEV_ORDER).subspan(6)); }
};

TEST_F(BootPriorityTest, KeysMoveDisableAndEnableOptions) {
    AddOptions({u"A", u"B", u"-C", u"-D", u".E"});
    EnterEasyMode();
    FocusTile();
    EXPECT_EQ(Shown(), (Texts{"A*", "B", "Disable"}));

    Press({u'-', u'-', u'-'});
    EXPECT_EQ(Shown(), (Texts{"B", "Disable", "-C", "A*"}));
    EXPECT_EQ(Cached(), (Order{2, OFF, OFF, OFF, 5}));

    Press({SCAN_UP, SCAN_UP, ENTER});
    EXPECT_TRUE(Machine.Log.Drew("Select Option"));
    EXPECT_EQ(Shown(), (Texts{"A*", "-C", "-D"}));
    Snapshot("priority_choice");

    Press({SCAN_DOWN, SCAN_DOWN, ENTER});
    EXPECT_EQ(Shown(), (Texts{"B", "-D", "Disable*"}));
    Press({ENTER, ENTER, ENTER, ENTER});
    EXPECT_EQ(Shown(), (Texts{"B", "-D", "A", "-C*"}));
    Press({u'-'});
    EXPECT_EQ(Cached(), (Order{2, 4, 1, 3, 5}));
}

// A title of one line has its font height centred on the back button; its ink lies in these rows of the header.
class PriorityTitleTest : public BootPriorityTest, public testing::WithParamInterface<std::tuple<Size, int, int>> {};

TEST_P(PriorityTitleTest, OfOneLineIsCentredByItsFontHeight) {
    const auto [screen, top, bottom] = GetParam();
    AddOptions({u"A", u"-B"});
    EnterEasyMode(screen);
    FocusTile();
    Press({SCAN_DOWN, ENTER});
    ASSERT_TRUE(Machine.Log.Drew("Select Option"));
    EXPECT_EQ(TitleInkRows(), std::pair(top, bottom));
    Snapshot("priority_title_" + std::to_string(screen.Width));
}

INSTANTIATE_TEST_SUITE_P(Screens, PriorityTitleTest,
                         testing::Values(std::tuple{Size{1024, 768}, 19, 29}, std::tuple{WIDE, 26, 48}));

TEST_F(BootPriorityTest, AGroupGoesByItsFirstEnabledDevice) {
    AddOptions({u"USB", u"B"});
    EnterEasyMode();
    MakeGroup(1, 5, {6, OFF, 4});
    FocusTile();
    EXPECT_EQ(Shown(), (Texts{"d6*", "B"}));

    Press({ENTER});
    EXPECT_TRUE(Machine.Log.Drew("USB Device BBS Priorities"));
    EXPECT_EQ(Shown(), (Texts{"d6*", "d4", "Disabled"}));
    Snapshot("priority_group");

    Press({SCAN_DOWN, SCAN_DOWN, u'+', u'+', SCAN_ESC});
    EXPECT_EQ(CachedDevices(), (Order{OFF, OFF, OFF}));
    EXPECT_EQ(Shown(), (Texts{"Disabled in BBS Order*", "B"}));

    Press({ENTER, ENTER});
    EXPECT_TRUE(Machine.Log.Drew("Select BBS Device"));
    Pointer.Move(Row(2));
    Click(Row(2));
    EXPECT_EQ(CachedDevices(), (Order{5, OFF, OFF}));
    EXPECT_EQ(Tile().List.State(), BOOT_PRIORITY_STATE_GROUP);

    Click(Tile().List.Bounds().Origin() + Point{20, 20});
    EXPECT_EQ(Shown(), (Texts{"d5*", "B"}));
}

TEST_F(BootPriorityTest, AChangeMadeElsewhereIsShownInEveryViewAndNotOverwritten) {
    AddOptions({u"A", u"B", u"-C"});
    EnterEasyMode();
    FocusTile();
    Press({SCAN_DOWN, SCAN_DOWN, ENTER});
    ASSERT_EQ(Tile().List.State(), BOOT_PRIORITY_STATE_OPTION_CHOICE);

    ASSERT_EQ(gCurrentValues.Assign(VAR_INDEX_BOOT_ORDER, ElementBytes(Order{3, 2, 1})), EFI_SUCCESS);
    Press({SCAN_DOWN});
    EXPECT_EQ(Shown(), (Texts{"-C", "B*", "A"}));
    EXPECT_EQ(Cached(), (Order{3, 2, 1}));
}

TEST_F(BootPriorityTest, AShortOrderShowsNoCardsAndIsNotWritten) {
    AddOptions({u"Hard Drive", u"B"});
    EnterEasyMode();
    MakeGroup(1, 2, {4, 5});
    FocusTile();
    Press({ENTER});
    EXPECT_EQ(Shown(), (Texts{"Hard Drive*", "B"}));
    EXPECT_EQ(CachedDevices(), (Order{4, 5}));

    ASSERT_EQ(gCurrentValues.Assign(VAR_INDEX_BOOT_ORDER, ElementBytes(Order{2})), EFI_SUCCESS);
    Press({u'-', SCAN_UP});
    EXPECT_EQ(Tile().List.ShownList(), nullptr);
    EXPECT_EQ(Cached(), Order{2});
    EXPECT_FALSE(Tile().HasFocus);
}

TEST_F(BootPriorityTest, ADraggedCardIsLiftedAndLeavesNothingBehind) {
    AddOptions(
        {u"System Boot Manager (M2_1: Example Solid State Disk)", u"UEFI: SATA Disk", u"UEFI: USB Disk", u"-Shell"});
    EnterEasyMode(WIDE);
    const Point first = Row(1);
    const Point third = Row(3);
    const Point divider = Row(4);

    Pointer.Move(first);
    Pointer.Drag({first, Row(2), third, divider});
    RunPointer();
    EXPECT_EQ(Cached(), (Order{2, 3, 1, OFF})) << "the divider does not give way";
    Pointer.Drag({divider, first});
    RunPointer();
    EXPECT_EQ(Cached(), (Order{2, 3, 1, OFF})) << "the divider cannot be dragged";

    Pointer.Hold(third);
    Pointer.Hold(third - Point{0, 60});
    RunPointer();
    EXPECT_TRUE(Cards().IsHeld(0));
    EXPECT_EQ(Cached(), (Order{2, 1, 3, OFF}));
    Snapshot("priority_lifted");

    // Dragged off the tile, it goes to the row that it has reached.
    Pointer.Hold({5, 5});
    RunPointer();
    EXPECT_FALSE(Cards().IsHeld(0));
    EXPECT_EQ(Row(2), Cards().Card(0).Bounds().Center());
    EXPECT_EQ(Row(2).Y * 2, first.Y + third.Y);
}

// The lifted card ends where the cards in the list do, and its grip stands a pixel further in.
TEST_F(BootPriorityTest, TheGripOfALiftedCardStandsAPixelFurtherIn) {
    AddOptions({u"UEFI: SATA Disk", u"UEFI: USB Disk", u"-Shell"});
    EnterEasyMode();
    Pointer.Move(Row(1));
    Pointer.Hold(Row(1));
    Pointer.Hold(Row(1) + Point{0, 5});
    RunPointer();
    ASSERT_TRUE(Cards().IsHeld(0));
    // The rightmost column of a grip's bright dots, on the rows of a card.
    const auto gripEnd = [&](const Rect& card) {
        int end = 0;
        for (int y = card.Center().Y - 8; y < card.Center().Y + 8; ++y) {
            for (int x = card.Right() - 30; x < card.Right(); ++x) {
                const Pixel pixel{Machine.Display.At(x, y)};
                end = pixel.Red() + pixel.Green() + pixel.Blue() > 300 ? std::max(end, x) : end;
            }
        }
        return end;
    };
    const Rect resting = Cards().Card(1).Bounds();
    const Rect lifted{resting.X, Cards().Card(0).Bounds().Y, resting.Width, resting.Height};
    EXPECT_EQ(gripEnd(lifted), gripEnd(resting) - 1);
}

TEST_F(BootPriorityTest, ALongListScrollsWithTheFocus) {
    std::vector<String> names;
    for (CHAR16 letter = u'A'; letter <= u'N'; ++letter) {
        names.push_back(String{u"UEFI: Disk with a name that needs more room than the card has "} + letter);
    }
    AddOptions(names);
    EnterEasyMode();
    FocusTile();
    Press(std::vector<host::Key>(12, u'-'));
    EXPECT_TRUE(Shown().back().ends_with("A*"));
    EXPECT_EQ(Cached()[12], 1);
    Snapshot("priority_long");
}

} // namespace
