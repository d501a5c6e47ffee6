#include "easymode/easy_page.h"
#include "easymode/easy_settings.h"
#include "easymode/tiles/storage_ports.h"
#include "platform/board/settings.h"
#include "protocols/easy_mode_strings.h"
#include "protocols/fan_info.h"
#include "protocols/sata_port_map.h"
#include "tests/host/support/screen_test.h"
#include "tests/host/support/setup_test.h"
#include "uefi/protocol.h"

namespace host {
namespace {

// At 1024 x 768, with memory profiles and quick overclocking.
constexpr Point SLOT_ROWS[] = {{250, 246}, {250, 280}, {250, 314}, {250, 348}};
constexpr Point PROFILE_SELECTOR{330, 424};
constexpr Point RAID_SWITCH{330, 739};
constexpr Point FAN_MODE_BUTTON{620, 729};
constexpr Point NO_TILE{300, 20};
constexpr Rect SCREEN{0, 0, 1024, 768};

class Tiles : public SetupTest {
public:
    Tiles() { ApplyBoardSettings("steady_sensors=1"); }

    static EasyTile& Tile(EasyTileIndex index) { return *gEasyModePage->TileAt(index); }
    static UINT8 Edited(SetupField<UINT8> field) { return GetEditedSetupByte(field).value_or(0xEE); }

    void PointAt(Point place) {
        Pointer.Move(place);
        RunPointer();
    }

    // What the tile draws when it keeps nothing.
    std::vector<std::string> TextsOf(EasyTileIndex index) {
        Machine.Log.Clear();
        Tile(index).Refresh();
        EXPECT_EQ(Tile(index).Draw(), EFI_SUCCESS);
        return Machine.Log.DrawnTexts();
    }

    bool Shows(EasyTileIndex index, std::string_view text) { return std::ranges::contains(TextsOf(index), text); }

    static std::vector<UINT32> ShownIn(Rect area) {
        std::vector<UINT32> pixels;
        gGraphicScreenContext->ShownBuffer.View().Crop(area).ForEachPixel(
            [&](Pixel pixel) { pixels.push_back(pixel.Rgb()); });
        return pixels;
    }

    // The slot whose bar is yellow at its top, or -1.
    static int LitSlot() {
        for (int slot = 0; slot < 4; ++slot) {
            if (Pixel{ShownIn({40, SLOT_ROWS[slot].Y - 10, 1, 1}).front()}.Red() > 0x70) {
                return slot;
            }
        }
        return -1;
    }
};

TEST_F(Tiles, TheArrowsPassOverEmptySlotsAndLeaveTheMemoryTileAtItsEnds) {
    ApplyBoardSettings("dimm_0=4096\ndimm_1=0\ndimm_2=4096\ndimm_3=0");
    EnterEasyMode();
    const std::pair<Key, int> steps[] = {{SCAN_DOWN, 0}, {SCAN_DOWN, 2}, {SCAN_DOWN, -1}, {SCAN_UP, 2}, {SCAN_UP, 0}};
    for (const auto& [key, slot] : steps) {
        Press({key});
        EXPECT_TRUE(Tile(EASY_TILE_DRAM_INFO).HasFocus);
        EXPECT_EQ(LitSlot(), slot);
    }
    Press({SCAN_UP});
    EXPECT_TRUE(Tile(EASY_TILE_SYSTEM_INFO).HasFocus);
    EXPECT_EQ(LitSlot(), -1);
    Press({SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN});
    EXPECT_TRUE(Tile(EASY_TILE_STORAGE).HasFocus);
}

TEST_F(Tiles, WithoutAFittedModuleTheMemoryTileFocusesNothingAndEnterChangesNoProfile) {
    ApplyBoardSettings("dimm_0=0\ndimm_1=0\ndimm_2=0\ndimm_3=0");
    EnterEasyMode();
    Press({SCAN_DOWN});
    ASSERT_TRUE(Tile(EASY_TILE_DRAM_INFO).HasFocus);
    Press({u'\r'});
    EXPECT_EQ(Edited(SETUP_MEMORY_PROFILE), 0);
    EXPECT_FALSE(Machine.Log.Drew("Profile 1"));
    Click(PROFILE_SELECTOR);
    EXPECT_EQ(Edited(SETUP_MEMORY_PROFILE), 1);
}

TEST_F(Tiles, TheKeysGoOnFromTheSlotThatThePointerEnteredAndNotFromTheOneItLeft) {
    EnterEasyMode();
    PointAt(SLOT_ROWS[3]);
    PointAt(SLOT_ROWS[1]);
    EXPECT_EQ(LitSlot(), 1);
    Press({SCAN_DOWN});
    EXPECT_EQ(LitSlot(), 3);
}

TEST_F(Tiles, TheSelectorStepsThroughTheProfilesAndAppliesEach) {
    EnterEasyMode();
    const std::pair<const char*, UINT16> steps[] = {{"Profile 1", 3200}, {"Profile 2", 2667}, {"Auto", 0}};
    for (const auto& [name, rate] : steps) {
        Click(PROFILE_SELECTOR);
        EXPECT_TRUE(Machine.Log.Drew(name));
        EXPECT_EQ(Edited({1759}) + 256 * Edited({1760}), rate);
    }
}

// A screen without a layout of its own makes room for the profiles as 1024 x 768 does: the selector stands below the
// slots, and the drives' tile below it.
TEST_F(Tiles, OnAScreenOfNoLayoutTheProfilesHaveTheirRoom) {
    EnterEasyMode({1280, 1024});
    const Rect memory = Tile(EASY_TILE_DRAM_INFO).Bounds();
    EXPECT_EQ(memory, (Rect{12, 193, 488, 250}));
    EXPECT_GE(Tile(EASY_TILE_STORAGE).Bounds().Y, memory.Bottom());
    Click(PROFILE_SELECTOR);
    EXPECT_TRUE(Machine.Log.Drew("Profile 1"));
    EXPECT_EQ(Edited(SETUP_MEMORY_PROFILE), 1);
}

TEST_F(Tiles, ASelectionWithoutAProfileShowsAsAutoAndStaysUntilTheSelectorIsUsed) {
    ApplyBoardSettings("memory_profiles=1");
    EnterEasyMode();
    for (const UINT8 stored : {2, 200}) {
        ASSERT_EQ(SetEditedSetupByte(SETUP_MEMORY_PROFILE, stored), EFI_SUCCESS);
        EXPECT_TRUE(Shows(EASY_TILE_DRAM_INFO, "Auto"));
        EXPECT_EQ(Edited(SETUP_MEMORY_PROFILE), stored);
    }
    for (const UINT8 next : {0, 1, 0}) {
        Click(PROFILE_SELECTOR);
        EXPECT_EQ(Edited(SETUP_MEMORY_PROFILE), next);
    }
}

TEST_F(Tiles, ALongProfileTextIsCut) {
    StartDriverAndConsoles();
    const auto* board = FindProtocol<EasyModeStringsProtocol>();
    SetHiiString(board->Strings, board->ProfileTexts[0], "en-US", String(900, u'i'));
    EnterEasyMode();
    EXPECT_TRUE(Shows(EASY_TILE_DRAM_INFO, std::string(47, 'i')));
}

TEST_F(Tiles, ThePortListIsBoundedInItsLengthItsLabelsAndItsTexts) {
    StartDriverAndConsoles();
    SataPortMapProtocol& map = *FindProtocol<SataPortMapProtocol>();
    static SataPortLabel labels[20];
    const std::pair<std::string_view, StringView> ports[] = {
        {"A", u"Port 0 : Disk : 2"},
        {"B", u"Port 1 : Not Detected"},
        {"C", u"Disk"},
        {"123456789012345678901234", u"Port 3 : A long name"},
    };
    for (UINTN index = 0; index < std::size(ports); ++index) {
        std::ranges::copy(ports[index].first, labels[index].Label);
        std::ranges::fill(labels[index].Reserved3, 'x');
        labels[index].DeviceText = AddStringAllLanguages(map.HiiHandle, ports[index].second);
    }
    map.Labels = labels;
    map.RecordCount = 2 * std::size(labels);

    const auto listed = ListStoragePorts(30);
    ASSERT_EQ(listed.size(), 16U);
    EXPECT_EQ(listed[0].Text, u"A : Disk : 2");
    EXPECT_EQ(listed[1].Text, u"B : N/A");
    EXPECT_EQ(listed[2].Text, u"C : Disk");
    EXPECT_EQ(listed[3].Text, u"123456789012345678901234 : A l");
    EXPECT_TRUE(listed[0].Detected && !listed[1].Detected);
}

TEST_F(Tiles, OnlyTheSwitchOrEnterTogglesRaidAndAnUnknownModeStays) {
    EnterEasyMode();
    Click(Tile(EASY_TILE_STORAGE).Bounds().Center());
    EXPECT_EQ(GetStorageRaidMode(), 0);
    Press({ENTER});
    EXPECT_TRUE(Machine.Log.Drew("Enabled"));
    Click(RAID_SWITCH);
    EXPECT_EQ(GetStorageRaidMode(), 0);

    ASSERT_EQ(SetStorageRaidMode(2), EFI_SUCCESS);
    Click(RAID_SWITCH);
    EXPECT_EQ(GetStorageRaidMode(), 2);
    EXPECT_TRUE(Shows(EASY_TILE_STORAGE, "Disabled"));
}

TEST_F(Tiles, TheFanModeStepsInItsCycleAndAnUnknownOneStays) {
    EnterEasyMode();
    const std::tuple<UINT8, UINT8, const char*> steps[] = {
        {0, 3, "Performance"}, {1, 2, "Standard"}, {2, 3, "Performance"}, {3, 4, "Full Speed"}, {4, 1, "Silent"}};
    for (const auto& [before, after, name] : steps) {
        ASSERT_EQ(SetEditedSetupByte(SETUP_CPU_FAN_MODE, before), EFI_SUCCESS);
        Click(FAN_MODE_BUTTON);
        EXPECT_EQ(Edited(SETUP_CPU_FAN_MODE), after);
        EXPECT_TRUE(Machine.Log.Drew(name));
    }
    ASSERT_EQ(SetEditedSetupByte(SETUP_CPU_FAN_MODE, 7), EFI_SUCCESS);
    Click(FAN_MODE_BUTTON);
    EXPECT_EQ(Edited(SETUP_CPU_FAN_MODE), 7);
    EXPECT_FALSE(Machine.Log.Drew("Silent"));
}

struct FanModeName {
    Size Screen;
    // Inside the button, left of the name, and the columns that the name takes.
    Point InButton;
    int NameLeft, NameRight;
    // By the font's height in the button's middle, lowered by the icon's place.
    int Top;
};

class FanModeNameTest : public Tiles, public testing::WithParamInterface<FanModeName> {};

TEST_P(FanModeNameTest, StandsByTheFontsHeightAndTheIcon) {
    const FanModeName& each = GetParam();
    EnterEasyMode(each.Screen);
    const auto at = [&](int x, int y) { return Pixel{Machine.Display.At(x, y)}; };
    int top = each.InButton.Y;
    while (at(each.InButton.X, top).Rgb() != 0x463D36) {
        --top;
    }
    int ink = top + 1;
    const auto isText = [](Pixel pixel) { return pixel.Green() > 0x40 && std::abs(pixel.Red() - pixel.Green()) < 25; };
    while (std::ranges::none_of(std::views::iota(each.NameLeft, each.NameRight),
                                [&](int x) { return isText(at(x, ink)); })) {
        ++ink;
    }
    EXPECT_EQ(ink - top, each.Top);
}

INSTANTIATE_TEST_SUITE_P(Screens, FanModeNameTest,
                         testing::Values(FanModeName{{1024, 768}, {640, 729}, 640, 720, (48 - 17) / 2 + 4},
                                         FanModeName{{1920, 1080}, {1150, 1010}, 1120, 1300, (80 - 30) / 2}));

TEST_F(Tiles, OnlyTheFansOfTheBoardsTableAreNamed) {
    EnterEasyMode();
    FanInfoProtocol& board = *FindProtocol<FanInfoProtocol>();
    static FanInfoRecord fans[3];
    std::copy_n(board.Records, std::size(fans), fans);
    fans[1].UsesAlternateName = true;
    fans[2].NameId = FAN_NO_NAME;
    board.AlternateNameId = AddStringAllLanguages(board.Strings, u"Pump");
    board.Records = fans;
    board.GetFanTable = [](UINT8* count, FanInfoRecord** table) EFIAPI {
        *count = std::size(fans);
        *table = Buffer<FanInfoRecord>::CopyOf(fans)->Release();
        return EFI_SUCCESS;
    };
    EXPECT_TRUE(Shows(EASY_TILE_FAN_STATUS, "CPU Fan 1"));
    EXPECT_TRUE(Shows(EASY_TILE_FAN_STATUS, "Pump"));
    EXPECT_FALSE(Machine.Log.Drew("Chassis"));
}

TEST_F(Tiles, QuickOverclockingTakesAnyValueForOnAndRunsTheBoardsPreset) {
    EnterEasyMode();
    const Rect tile = Tile(EASY_TILE_CPU_QUICK_OC).Bounds();
    Click(tile.Center());
    EXPECT_EQ(Edited(SETUP_CPU_QUICK_OC), 1);
    EXPECT_EQ(Edited(SETUP_CPU_OC_PRESET_APPLIED), 1);
    const auto on = ShownIn(tile);
    Press({ENTER});
    EXPECT_EQ(Edited(SETUP_CPU_OC_PRESET_APPLIED), 0);
    EXPECT_FALSE(ShownIn(tile) == on);

    ASSERT_EQ(SetEditedSetupByte(SETUP_CPU_QUICK_OC, 2), EFI_SUCCESS);
    Press({SCAN_DOWN, SCAN_UP});
    EXPECT_TRUE(ShownIn(tile) == on);
    Press({ENTER});
    EXPECT_EQ(Edited(SETUP_CPU_QUICK_OC), 0);
}

// The first column, from the left, in which `area` of the screen shows a pixel that `ink` accepts; -1 for none.
int FirstInkedColumn(Rect area, bool (*ink)(Pixel)) {
    for (int x = area.X; x < area.Right(); ++x) {
        for (int y = area.Y; y < area.Bottom(); ++y) {
            if (ink(Pixel{gGraphicScreenContext->ShownBuffer.View().Crop({x, y, 1, 1}).Row(0)[0]})) {
                return x;
            }
        }
    }
    return -1;
}

bool IsClockInk(Pixel pixel) {
    return pixel.Red() > 0xA0 && pixel.Blue() < 0x60;
}

struct ClockLines {
    Size Screen;
    // From the corner of the tile: where each line starts, and its band of rows.
    int TimeLeft, TimeTop, TimeHeight;
    int DateLeft, DateTop, DateHeight;
};

class ClockTile : public Tiles, public testing::WithParamInterface<ClockLines> {};

TEST_P(ClockTile, TheTimeAndTheDateStartAtTheirOwnColumnsWhateverTheirWidth) {
    const ClockLines& lines = GetParam();
    EnterEasyMode(lines.Screen);
    const Rect tile = Tile(EASY_TILE_DATE_TIME).Bounds();
    // Sunday and Wednesday have names of different widths, and so have the hours 09 and 11.
    for (const auto& [day, hour] : {std::pair<UINT8, UINT8>{1, 9}, {4, 11}}) {
        const EFI_TIME now{.Year = 2026, .Month = 3, .Day = day, .Hour = hour, .Minute = 5};
        ASSERT_EQ(Machine.Clock.SetTime(&now), EFI_SUCCESS);
        Machine.Cpu.RunFor(3s);
        const int time = FirstInkedColumn({tile.X, tile.Y + lines.TimeTop, tile.Width, lines.TimeHeight}, IsClockInk);
        const int date = FirstInkedColumn({tile.X, tile.Y + lines.DateTop, tile.Width, lines.DateHeight}, IsClockInk);
        // Only the side bearing of the first glyph lies between.
        const auto startsAt = [&](int inked, int left, int height) {
            return inked - tile.X >= left && inked - tile.X <= left + height / 8 + 2;
        };
        EXPECT_TRUE(startsAt(time, lines.TimeLeft, lines.TimeHeight)) << time - tile.X;
        EXPECT_TRUE(startsAt(date, lines.DateLeft, lines.DateHeight)) << date - tile.X;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ClockTile,
                         testing::Values(ClockLines{{1024, 768}, 50, 23, 53, 50, 105, 18},
                                         ClockLines{WIDE_SCREEN, 118, 35, 90, 115, 153, 26}));

TEST_F(Tiles, TheToolIconsChangePlacesEveryTenSeconds) {
    EnterEasyMode();
    const auto middleOf = [](int left) { return ShownIn({left + 20, 681, 36, 36}); };
    const auto flash = middleOf(784);
    const auto fan = middleOf(898);
    ASSERT_FALSE(flash == fan);
    Machine.Cpu.RunFor(8s);
    EXPECT_TRUE(middleOf(784) == flash);
    Machine.Cpu.RunFor(4s);
    EXPECT_TRUE(middleOf(784) == fan && middleOf(898) == flash);
    Machine.Cpu.RunFor(10s);
    EXPECT_TRUE(middleOf(784) == flash && middleOf(898) == fan);
}

TEST_F(Tiles, TheGridAndTheLanguageListLeaveNothingBehindAtEsc) {
    EnterEasyMode();
    PointAt(Tile(EASY_TILE_SYSTEM_INFO).Bounds().Center());
    PointAt(NO_TILE);
    const auto page = ShownIn(SCREEN);
    for (const auto& [tile, text] : {std::pair{EASY_TILE_TOOLS, "Zentry Flash"}, {EASY_TILE_LANGUAGE, "Deutsch"}}) {
        const UINTN pool = Machine.Pool.LiveBytes();
        Click(Tile(tile).Bounds().Center());
        EXPECT_TRUE(Machine.Log.Drew(text));
        // The grid keeps what it covers and its own picture, and the tiles give back theirs meanwhile.
        EXPECT_TRUE(tile != EASY_TILE_TOOLS ||
                    Machine.Pool.LiveBytes() - pool < UINTN{4} * SCREEN.Width * SCREEN.Height * 3 / 2);
        Press({SCAN_DOWN, SCAN_ESC});
        PointAt(NO_TILE);
        EXPECT_TRUE(ShownIn(SCREEN) == page) << text;
    }
}

TEST_F(Tiles, TheHelpBalloonDoesNotShowThroughTheLanguageList) {
    EnterEasyMode();
    const Point tile = Tile(EASY_TILE_LANGUAGE).Bounds().Center();
    const Rect list{0, 38, 1024, 720};
    // Opened from a page without the balloon.
    PointAt(tile);
    PointAt(NO_TILE);
    Tile(EASY_TILE_LANGUAGE).SetFocus(true);
    Press({ENTER});
    ASSERT_TRUE(Tile(EASY_TILE_LANGUAGE).PopupOpen);
    const auto clean = ShownIn(list);
    Press({SCAN_ESC});

    PointAt(NO_TILE);
    PointAt(tile);
    ASSERT_TRUE(Machine.Log.Drew("Change Language"));
    Click(tile);
    EXPECT_TRUE(ShownIn(list) == clean);
}

TEST_F(Tiles, AChosenLanguageReachesEveryTileAtOnce) {
    EnterEasyMode();
    Click(Tile(EASY_TILE_LANGUAGE).Bounds().Center());
    PointAt({512, 239});
    Click({512, 239});
    for (const char* text : {"Deutsch", "DRAM-Informationen", "XMP-Profil", "RAID-Modus", "Leise", "Extras",
                             "CPU-Schnell-OC", "Einstellung CPU-L"}) {
        EXPECT_TRUE(Machine.Log.Drew(text)) << text;
    }
    EXPECT_FALSE(Tile(EASY_TILE_LANGUAGE).PopupOpen);
}

} // namespace
} // namespace host
