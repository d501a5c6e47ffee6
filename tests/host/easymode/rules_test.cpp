/*
 * Checks three sets of rules by calling them directly, without starting the setup program: which
 * setup bytes a memory profile writes, how the dashboard's tiles are placed and linked by Tab, and
 * where a help balloon goes. Each works on plain values, so the expected numbers can be worked out
 * by hand.
 */
#include "easymode/easy_layout.h"
#include "easymode/help_balloon.h"
#include "easymode/memory_profile_rules.h"
#include "protocols/setup_variable.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Fills the setup before each case, so that a byte nobody wrote still reads 7 and an unwritten
// word 1799.
constexpr UINT8 KEPT = 7;

TEST(MemoryProfile, SetsTheClocksAndWhatDependsOnTheEffectiveRate) {
    // A rate of 4266 becomes 4133 with a base clock of 1032, as 4133 * 1.032 is about 4265. The
    // termination is 1 at 2400, but a clock of 1010 raises that to 2424 and gives 0. Selection 0
    // goes by the automatic rate, while 1 and 3 find no filled profile.
    const struct {
        UINT8 Selection;
        // Of profile 2, and without a profile.
        UINT16 Rate;
        UINT16 ClockBefore;
        // Rate, base clock, tCL, tRCD, tRAS, nominal termination, power saving.
        std::vector<int> Expected;
    } cases[] = {
        {2, 3466, 1005, {3467, 1005, 16, 18, 300, 0, 0}},    {2, 4266, 0, {4133, 1032, 16, 18, 300, 0, 0}},
        {2, 2400, 0, {2400, 0, 16, 18, 300, 1, 0}},          {2, 2400, 1010, {2400, 1010, 16, 18, 300, 0, 0}},
        {2, 2133, 1000, {2133, 1000, 16, 18, 300, 1, KEPT}}, {0, 2666, 1032, {0, 0, 0, 0, 0, 0, 0}},
        {1, 2666, 1032, {0, 0, 0, 0, 0, 1, KEPT}},           {3, 2666, 1032, {0, 0, 0, 0, 0, 1, KEPT}},
    };
    for (const auto& [selection, rate, clockBefore, expected] : cases) {
        MemoryProfileProtocol memory{.AutomaticDataRate = rate};
        memory.Profiles[1] = {.DataRate = rate, .Tcl = 16, .TrcdTrp = 18, .Tras = 300};
        std::vector<UINT8> setup(4360, KEPT);
        setup[2139] = selection;
        SetupField<UINT16>{4142}.Set(setup, clockBefore);
        WriteMemoryProfile(setup, memory);

        const auto word = [&](UINTN offset) { return setup[offset] | setup[offset + 1] << 8; };
        SCOPED_TRACE(testing::Message() << "selection " << int{selection} << " at " << rate);
        EXPECT_EQ(
            (std::vector<int>{word(1759), word(4142), word(1740), word(1747), word(1745), setup[1732], setup[1264]}),
            expected);
        EXPECT_EQ((std::vector<int>{setup[1731], setup[4144], setup[1733], setup[1734]}),
                  (std::vector<int>{0, 0, 2 * setup[1732], 2 * setup[1732]}));
    }
}

void ExpectSoundArrangement(Size screen, DashboardFeatures features) {
    const TileRectTable rects = ArrangeTiles(screen, features);
    std::set<int> tiles;
    // Follows Tab from tile 0 until a tile comes up a second time. A shortcut in the table closes
    // the circle early and leaves the set too small.
    for (int tile = 0; tiles.insert(tile).second;) {
        tile = NavigationTable(features)[tile].Tab;
    }
    EXPECT_EQ(tiles.size(), features.CpuQuickOc ? 15 : 14) << "Tab does not reach every tile";
    for (const int tile : tiles) {
        EXPECT_TRUE(Rect::Of(screen).Contains(rects[tile])) << tile;
        for (const int other : tiles) {
            EXPECT_TRUE(tile == other || !rects[tile].Intersects(rects[other])) << tile << " covers " << other;
        }
    }
}

TEST(Arrangement, TabReachesEveryTileAndNoneCoversAnother) {
    for (const Size screen : {Size{1024, 768}, Size{1920, 1080}}) {
        for (const bool quickOc : {false, true}) {
            ExpectSoundArrangement(screen, {.CpuQuickOc = quickOc, .MemoryProfiles = false});
            ExpectSoundArrangement(screen, {.CpuQuickOc = quickOc, .MemoryProfiles = true});
        }
    }
}

TEST(Arrangement, AScreenOfAnotherSizeKeepsTheUsualPlacesAndMakesRoomForProfiles) {
    // These places end at 1012 across and 758 down, so they would also fit 1024 x 768; the larger
    // screen does not stretch them.
    const TileRectTable rects = ArrangeTiles({1280, 1024}, {.CpuQuickOc = false, .MemoryProfiles = true});
    EXPECT_EQ(rects[EASY_TILE_FAN_STATUS], (Rect{506, 349, 234, 407}));
    EXPECT_EQ(rects[EASY_TILE_BOOT_PRIORITY], (Rect{746, 193, 266, 407}));
    EXPECT_EQ(rects[EASY_TILE_TOOLS], (Rect{746, 606, 266, 150}));
    EXPECT_EQ(rects[EASY_TILE_DRAM_INFO], (Rect{12, 193, 488, 250}));
    EXPECT_EQ(rects[EASY_TILE_STORAGE], (Rect{12, 447, 488, 311}));
}

TEST(HelpBalloon, StaysOnTheScreen) {
    // The balloon is centred below its tile: 520 - 100 = 420 and 6 + 32 = 38. Near the right edge
    // it is pushed back to 823. At the bottom, 752 + 30 would pass 768, so it goes above, at 720 -
    // 30 = 690.
    const auto place = [](Rect tile) { return PlaceHelpBalloon({200, 30}, tile, {1024, 768}); };
    EXPECT_EQ(place({500, 6, 40, 32}), (Point{420, 38}));
    EXPECT_EQ(place({868, 7, 150, 30}), (Point{823, 37}));
    EXPECT_EQ(place({10, 720, 40, 32}), (Point{0, 690}));
}

} // namespace
