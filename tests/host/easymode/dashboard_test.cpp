/*
 * Drives the setup program with keys, clicks and pointer moves, and checks the tiled dashboard
 * against the advanced pages behind it. gEasyModePage tells which of the two is open: it is null
 * while the advanced pages show. The tests then look at the focused tile, the log of drawn text,
 * the shown pixels or the stored variables. Settings that decide which tiles exist have to be
 * applied before the dashboard is first entered.
 */
#include "easymode/board_texts.h"
#include "easymode/easy_page.h"
#include "easymode/easy_settings.h"
#include "graphics/popup_backdrop.h"
#include "platform/board/settings.h"
#include "protocols/browser_variables.h"
#include "protocols/cpu_oc_preset.h"
#include "protocols/easy_mode_strings.h"
#include "strings/easy.h"
#include "tests/host/support/setup_test.h"

#include <set>

namespace host {
namespace {

constexpr Point SWITCH_BUTTON{920, 106};
constexpr Point NO_TILE{300, 20};

class Dashboard : public SetupTest {
public:
    Dashboard() { ApplyBoardSettings("steady_sensors=1"); }

    // Returns -1 when no tile has the focus. The null check is needed because TileAt gives null
    // for a tile that the board does without, such as quick overclocking in a test below.
    static int FocusedTile() {
        for (UINT8 index = 0; index < EASY_TILE_COUNT; ++index) {
            if (const EasyTile* tile = gEasyModePage->TileAt(EasyTileIndex{index}); tile && tile->HasFocus) {
                return index;
            }
        }
        return -1;
    }

    static Point CenterOf(EasyTileIndex tile) { return gEasyModePage->TileAt(tile)->Bounds().Center(); }

    void MovePointer(Point to) {
        Pointer.Move(to);
        RunPointer();
    }

    static std::vector<Pixel> Shown() {
        std::vector<Pixel> pixels;
        gGraphicScreenContext->ShownBuffer.View().ForEachPixel([&](Pixel pixel) { pixels.emplace_back(pixel.Rgb()); });
        return pixels;
    }

    // Reads the saved variable, not the value being edited: after SetStorageRaidMode(1) it stays 0
    // until the setup is saved.
    UINT8 StoredRaidMode() { return Machine.Variables.Get(u"TavrikPlatformConfig", SetupVariableGuid).at(0); }
};

struct FirstFace {
    ByteVector Variable;
    bool Easy;
};

class ComesFirst : public Dashboard, public testing::WithParamInterface<FirstFace> {};

TEST_P(ComesFirst, UnlessTheVariableIsOneByteOfZero) {
    Machine.Variables.Set(u"TavrikEasySetup", BoardVariableGuid, GetParam().Variable);
    EnterSetup();
    EXPECT_EQ(gEasyModePage != nullptr, GetParam().Easy);
}

// Two zero bytes still bring up the dashboard, so the length of the variable counts as well as its
// value.
INSTANTIATE_TEST_SUITE_P(EasyMode, ComesFirst,
                         testing::Values(FirstFace{{0}, false}, FirstFace{{2}, true}, FirstFace{{0, 0}, true}));

TEST_F(Dashboard, KeysAndButtonsSwitchBetweenTheTwoFacesAndEachComesBackAsItWas) {
    EnterEasyMode();
    const auto dashboard = Shown();
    const UINTN pool = Machine.Pool.LiveBytes();
    Press({SCAN_F6});
    ASSERT_EQ(gEasyModePage, nullptr);
    EXPECT_TRUE(Machine.Log.Drew("Easy Mode(F6)"));
    const auto corner = gGraphicScreenContext->ShownBuffer.View().At({1000, 20});

    Click(SWITCH_BUTTON);
    ASSERT_NE(gEasyModePage, nullptr);
    EXPECT_TRUE(Shown() == dashboard);
    // The pages behind keep their questions, but not the pictures of their backdrops.
    const Size screen = gGraphicScreenContext->ScreenSize;
    // At four bytes a pixel, a whole picture takes 4 * Width * Height bytes, so a bound of two
    // bytes a pixel fails as soon as one full backdrop stays allocated.
    EXPECT_LT(Machine.Pool.LiveBytes() - pool, UINTN{2} * screen.Width * screen.Height) << "half a screen";
    Click(CenterOf(EASY_TILE_ADVANCED_MODE));
    ASSERT_EQ(gEasyModePage, nullptr);
    EXPECT_EQ(gGraphicScreenContext->ShownBuffer.View().At({1000, 20}), corner);
    EXPECT_EQ(gOpenPopupCount, 0) << "the dialogs of the advanced pages would not blur the screen";
}

TEST_F(Dashboard, TheAdvancedPagesFindTheirBackgroundAsItWasLaid) {
    EnterSetup({1920, 1080});
    ASSERT_EQ(gEasyModePage, nullptr);
    const auto background = [] { return *PixelBuffer::CopyOf(gGraphicScreenContext->BackgroundLayer->Pixels); };
    const PixelBuffer laid = background();
    for (int visit = 0; visit < 2; ++visit) {
        Press({SCAN_F6});
        ASSERT_NE(gEasyModePage, nullptr);
        Press({SCAN_F6});
        ASSERT_EQ(gEasyModePage, nullptr);
        const PixelBuffer now = background();
        bool same = true;
        for (int y = 0; y < laid.Height(); ++y) {
            same &= std::ranges::equal(now.View().Row(y), laid.View().Row(y), {}, &Pixel::Value, &Pixel::Value);
        }
        EXPECT_TRUE(same) << "visit " << visit;
    }
}

TEST_F(Dashboard, ArrowsAndTabFollowTheTableAndStartFromTheLastTileAfterThePointerHasLeft) {
    EnterEasyMode();
    Press({SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT});
    EXPECT_EQ(FocusedTile(), EASY_TILE_HW_MONITOR);
    // Leaving the tiles clears the focus but not the memory of the last one: Left goes on from the
    // hardware monitor to the date.
    MovePointer(NO_TILE);
    EXPECT_EQ(FocusedTile(), -1);
    Press({SCAN_LEFT});
    EXPECT_EQ(FocusedTile(), EASY_TILE_DATE_TIME);
    MovePointer(CenterOf(EASY_TILE_ADVANCED_MODE));
    Press({u'\t'});
    EXPECT_EQ(FocusedTile(), EASY_TILE_SYSTEM_INFO);
}

TEST_F(Dashboard, WithoutQuickOverclockingTheFansTakeItsPlace) {
    ApplyBoardSettings("display_adapter=0");
    EnterEasyMode();
    ASSERT_EQ(gEasyModePage->TileAt(EASY_TILE_CPU_QUICK_OC), nullptr);
    Click({620, 260});
    EXPECT_EQ(FocusedTile(), EASY_TILE_FAN_STATUS);
    Press({SCAN_UP, SCAN_DOWN});
    EXPECT_EQ(FocusedTile(), EASY_TILE_FAN_STATUS);
    std::set<int> reached;
    // This is one step more than there are tiles to reach, so Tab comes full circle. A stop on no
    // tile would put -1 into the set.
    for (int step = 0; step < EASY_TILE_COUNT; ++step) {
        Press({u'\t'});
        reached.insert(FocusedTile());
    }
    EXPECT_EQ(reached.size(), EASY_TILE_COUNT - 1);
    EXPECT_FALSE(reached.contains(EASY_TILE_CPU_QUICK_OC));
    EXPECT_FALSE(reached.contains(-1));
}

TEST_F(Dashboard, TheTilesAreSharedOutOnceABoot) {
    EnterEasyMode();
    ASSERT_NE(gEasyModePage->TileAt(EASY_TILE_CPU_QUICK_OC), nullptr);
    Press({SCAN_F6});
    ASSERT_EQ(gEasyModePage, nullptr);
    ByteVector config = Machine.Variables.Get(EZ_CONFIG_NAME, SetupVariableGuid);
    // The arrangement was settled on the first visit, so this new value must not take the tile
    // away on the second.
    config.at(offsetof(EzConfigData, DisplayAdapters)) = 0;
    Machine.Variables.Set(EZ_CONFIG_NAME, SetupVariableGuid, config);
    Press({SCAN_F6});
    ASSERT_NE(gEasyModePage, nullptr);
    EXPECT_NE(gEasyModePage->TileAt(EASY_TILE_CPU_QUICK_OC), nullptr);
}

TEST_F(Dashboard, ABalloonDoesNotDarkenWithTimeAndLeavesNothingBehind) {
    EnterEasyMode();
    // The pointer first visits a tile and leaves it, so that the plain picture is taken in the
    // same state as the final one: nothing focused, the pointer on an empty place.
    MovePointer(CenterOf(EASY_TILE_SYSTEM_INFO));
    MovePointer(NO_TILE);
    const auto plain = Shown();
    MovePointer(CenterOf(EASY_TILE_HELP_KEY));
    EXPECT_TRUE(Machine.Log.Drew("F1 : Help Information"));
    const auto withBalloon = Shown();
    Machine.Cpu.RunFor(3s);
    EXPECT_TRUE(Shown() == withBalloon);
    MovePointer(NO_TILE);
    EXPECT_TRUE(Shown() == plain);
}

TEST_F(Dashboard, TheKeyTilesDiscardLoadTheDefaultsAndSave) {
    EnterEasyMode();
    for (const EasyTileIndex tile : {EASY_TILE_DISCARD_KEY, EASY_TILE_LOAD_DEFAULT_KEY}) {
        ASSERT_EQ(SetStorageRaidMode(1), EFI_SUCCESS);
        Click(CenterOf(tile));
        Press({SCAN_ESC});
        EXPECT_EQ(GetStorageRaidMode().value(), 1);
        // Escape has closed the question and left the focus on the tile, so the first Enter asks
        // again and the second one agrees.
        Press({ENTER, ENTER});
        EXPECT_EQ(GetStorageRaidMode().value(), 0);
    }
    ASSERT_EQ(SetStorageRaidMode(1), EFI_SUCCESS);
    Press({SCAN_F10, SCAN_ESC});
    ASSERT_NE(gEasyModePage, nullptr);
    EXPECT_EQ(StoredRaidMode(), 0);
    Click(CenterOf(EASY_TILE_SAVE_EXIT_KEY));
    Press({ENTER});
    EXPECT_EQ(StoredRaidMode(), 1);
    EXPECT_EQ(Machine.LastReset, EfiResetCold);
}

TEST_F(Dashboard, EscapeLeavesSetupWithoutSaving) {
    EnterEasyMode();
    ASSERT_EQ(SetStorageRaidMode(1), EFI_SUCCESS);
    Press({SCAN_ESC, ENTER});
    EXPECT_EQ(Machine.LastReset, EfiResetCold);
    EXPECT_EQ(StoredRaidMode(), 0);
}

TEST_F(Dashboard, ReadingsBelowZeroShowTheirSignWithinASecond) {
    EnterEasyMode();
    // The CPU temperature counts tenths of a degree and the board temperature whole degrees, so -5
    // becomes -0.5 while -128 becomes -128.0. The voltage is in millivolts: 16 gives 0.016 V.
    ApplyBoardSettings("cpu_temperature=-5\nboard_temperature=-128\ncpu_voltage=16");
    // Forgets what was drawn on entry, so that the checks below see just the repainting of the
    // next 1.1 seconds.
    Machine.Log.Clear();
    Machine.Cpu.RunFor(1100ms);
    for (const char* reading : {"-0.5 °C", "-128.0 °C", "0.016 V"}) {
        EXPECT_TRUE(Machine.Log.Drew(reading)) << reading;
    }
    EXPECT_FALSE(Machine.Log.Drew("Total Memory")) << "a tile that has not changed is painted again";
}

TEST_F(Dashboard, ABoardsTextIsNeverTakenForAFormat) {
    ApplyBoardSettings("cpu_brand=100%a faster");
    EnterEasyMode();
    Press({SCAN_F6, SCAN_F6});
    EXPECT_TRUE(Machine.Log.Drew("100%a faster"));
    SetHiiStringAllLanguages(STR_BOARD_CPU_BRAND, {"Another"});
    EXPECT_EQ(GetHiiString(OWN_STRINGS, STR_BOARD_CPU_BRAND, "de-DE"), u"Another");
}

TEST_F(Dashboard, TheMemoryLineIsTheLastAlternativeThatIsFilled) {
    EnterEasyMode();
    EXPECT_EQ(OwnText(STR_BOARD_MEMORY), u"Total Memory: 16384 MB");
    auto& board = *Machine.Handles.Find<EasyModeStringsProtocol>();
    // The colour sequence in front has to be stripped. The entry after this one gets an id that
    // yields no text, so it is passed over and this one counts as the last.
    board.MemoryTexts[1] = AddStringAllLanguages(board.Strings, u"\x1B[1;31;40mSingle channel");
    board.MemoryTexts[2] = 0x7FFF;
    // The texts were taken over on entry, so a change in the protocol needs another import to
    // show.
    ImportEasyModeStrings();
    EXPECT_EQ(OwnText(STR_BOARD_MEMORY), u"Single channel");
}

TEST_F(Dashboard, WithoutTheBoardsProtocolsTheFormatsShow) {
    ApplyBoardSettings("without=board_info,cpu_info,memory_profile,easy_mode_strings");
    EnterEasyMode();
    EXPECT_TRUE(Machine.Log.Drew("%a %a"));
    EXPECT_TRUE(Machine.Log.Drew("%s"));
}

} // namespace
} // namespace host
