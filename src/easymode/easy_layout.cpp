#include "easymode/easy_layout.h"

namespace {

constexpr EasyModeLayout gEasyLayout1024{
    .TitlePosition = {21, 15},
    .NoProfilePosition = {12, 711},
    .TileImagePosition = {2, 2},
    .CaptionOffset = {32, 9},
    .CaptionFont = {16, 16},
    .TextMargin = 13,
    .BarButtonFont = {14, 14},
    .BalloonFont = {12, 12},
    .SwitchButtonPosition = {850, 84},
    .SwitchButtonText = {25, 13, 110, 20},
};

constexpr EasyModeLayout gEasyLayoutWide{
    .TitlePosition = {42, 20},
    .NoProfilePosition = {19, 996},
    .TileImagePosition = {4, 4},
    .CaptionOffset = {48, 11},
    .CaptionFont = {28, 28},
    .TextMargin = 23,
    .BarButtonFont = {22, 22},
    .BalloonFont = {20, 20},
    .SwitchButtonPosition = {1635, 100},
    .SwitchButtonText = {22, 15, 207, 22},
};

struct TilePlace {
    EasyTileIndex Tile;
    Rect Standard;
    Rect Wide;
};

constexpr TilePlace USUAL_PLACES[] = {
    {EASY_TILE_SYSTEM_INFO, {12, 40, 488, 147}, {22, 57, 884, 208}},
    {EASY_TILE_DATE_TIME, {506, 40, 234, 147}, {915, 56, 450, 208}},
    {EASY_TILE_HW_MONITOR, {740, 40, 272, 147}, {1365, 56, 533, 208}},
    {EASY_TILE_DRAM_INFO, {12, 193, 488, 180}, {22, 273, 884, 230}},
    {EASY_TILE_CPU_QUICK_OC, {506, 193, 234, 150}, {915, 273, 444, 202}},
    {EASY_TILE_BOOT_PRIORITY, {746, 193, 266, 407}, {1368, 273, 530, 581}},
    {EASY_TILE_STORAGE, {12, 377, 488, 311}, {22, 510, 884, 429}},
    {EASY_TILE_FAN_STATUS, {506, 349, 234, 407}, {915, 484, 444, 581}},
    {EASY_TILE_TOOLS, {746, 606, 266, 150}, {1368, 863, 530, 202}},
    {EASY_TILE_HELP_KEY, {524, 6, 36, 32}, {1040, 5, 52, 46}},
    {EASY_TILE_LOAD_DEFAULT_KEY, {570, 6, 36, 32}, {1110, 5, 52, 46}},
    {EASY_TILE_SAVE_EXIT_KEY, {616, 6, 36, 32}, {1180, 5, 52, 46}},
    {EASY_TILE_DISCARD_KEY, {662, 6, 36, 32}, {1250, 5, 52, 46}},
    {EASY_TILE_LANGUAGE, {708, 7, 150, 30}, {1320, 6, 270, 44}},
    {EASY_TILE_ADVANCED_MODE, {868, 7, 150, 30}, {1608, 6, 270, 44}},
};

constexpr TilePlace PLACES_WITHOUT_QUICK_OC[] = {
    {EASY_TILE_FAN_STATUS, {506, 193, 234, 407}, {915, 273, 444, 581}},
    {EASY_TILE_BOOT_PRIORITY, {746, 193, 266, 563}, {1368, 273, 530, 790}},
    {EASY_TILE_TOOLS, {506, 606, 234, 150}, {915, 863, 444, 202}},
};

constexpr TilePlace PLACES_WITH_MEMORY_PROFILES[] = {
    {EASY_TILE_DRAM_INFO, {12, 193, 488, 250}, {22, 273, 884, 356}},
    {EASY_TILE_STORAGE, {12, 447, 488, 311}, {22, 636, 884, 429}},
};

// In the order of EasyTileIndex: up, down, left, right, Tab.
constexpr EasyNavRecord NAVIGATION_WITH_QUICK_OC[] = {
    {0, 3, 0, 1, 1},  // system
    {1, 4, 0, 2, 2},  // date and time
    {2, 5, 1, 2, 3},  // monitor
    {0, 6, 3, 4, 6},  // memory
    {1, 7, 3, 5, 8},  // overclocking
    {2, 8, 4, 5, 4},  // boot priority
    {3, 6, 6, 7, 7},  // storage
    {4, 7, 6, 8, 5},  // fans
    {5, 8, 7, 8, 9},  // tools
    {5, 8, 7, 8, 10}, // the top bar
    {5, 8, 7, 8, 11}, {5, 8, 7, 8, 12}, {5, 8, 7, 8, 13}, {5, 8, 7, 8, 14}, {5, 8, 7, 8, 0},
};

constexpr EasyNavRecord NAVIGATION_WITHOUT_QUICK_OC[] = {
    {0, 3, 0, 1, 1},  // system
    {1, 7, 0, 2, 2},  // date and time
    {2, 5, 1, 2, 3},  // monitor
    {0, 6, 3, 7, 7},  // memory
    {1, 7, 3, 5, 5},  // overclocking, to which nothing leads
    {2, 5, 7, 5, 6},  // boot priority
    {3, 6, 6, 8, 8},  // storage
    {1, 8, 3, 5, 5},  // fans
    {7, 8, 6, 5, 9},  // tools
    {7, 8, 6, 5, 10}, // the top bar
    {7, 8, 6, 5, 11}, {7, 8, 6, 5, 12}, {7, 8, 6, 5, 13}, {7, 8, 6, 5, 14}, {7, 8, 6, 5, 0},
};

} // namespace

const EasyModeLayout& GetEasyModeLayout() {
    return ForScreen(gEasyLayout1024, gEasyLayoutWide);
}

TileRectTable ArrangeTiles(Size screen, DashboardFeatures features) {
    const bool wide = screen == Size{1920, 1080} || screen == Size{1920, 1200};
    const bool drawnFor = wide || screen == Size{1024, 768};
    TileRectTable rects;
    const auto apply = [&](std::span<const TilePlace> places) {
        for (const TilePlace& place : places) {
            rects[place.Tile] = wide ? place.Wide : place.Standard;
        }
    };
    apply(USUAL_PLACES);
    // On a screen that the page was not drawn for, the tiles keep their usual places beside the gap of the missing
    // one. The memory tile still grows with its profiles, whose switch would otherwise sit on the slots.
    if (!features.CpuQuickOc && drawnFor) {
        apply(PLACES_WITHOUT_QUICK_OC);
    }
    if (features.MemoryProfiles) {
        apply(PLACES_WITH_MEMORY_PROFILES);
    }
    return rects;
}

std::span<const EasyNavRecord, EASY_TILE_COUNT> NavigationTable(DashboardFeatures features) {
    return features.CpuQuickOc ? NAVIGATION_WITH_QUICK_OC : NAVIGATION_WITHOUT_QUICK_OC;
}
