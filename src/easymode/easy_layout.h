// Where the tiles of the dashboard stand, and the measures that they share. What only one tile needs stands beside its
// code.
#pragma once

#include "graphics/graphic_screen_context.h"

#include <array>

enum EasyTileIndex : UINT8 {
    EASY_TILE_SYSTEM_INFO,
    EASY_TILE_DATE_TIME,
    EASY_TILE_HW_MONITOR,
    EASY_TILE_DRAM_INFO,
    EASY_TILE_CPU_QUICK_OC,
    EASY_TILE_BOOT_PRIORITY,
    EASY_TILE_STORAGE,
    EASY_TILE_FAN_STATUS,
    EASY_TILE_TOOLS,
    EASY_TILE_HELP_KEY,
    EASY_TILE_LOAD_DEFAULT_KEY,
    EASY_TILE_SAVE_EXIT_KEY,
    EASY_TILE_DISCARD_KEY,
    EASY_TILE_LANGUAGE,
    EASY_TILE_ADVANCED_MODE,
    EASY_TILE_COUNT
};

using TileRectTable = std::array<Rect, EASY_TILE_COUNT>;

struct EasyModeLayout {
    // The first row of a framed tile that is below its caption.
    constexpr int ContentTop() const { return CaptionOffset.Y + CaptionFont.LinePitch(); }

    // Pictures on the page's background.
    Point TitlePosition;
    Point NoProfilePosition;

    // Of a framed tile, from its corner.
    Point TileImagePosition;
    Point CaptionOffset;
    FontSize CaptionFont;
    int TextMargin = 0;

    // Of the buttons in the top bar and of the switch button.
    FontSize BarButtonFont;
    FontSize BalloonFont;

    // The way to easy mode on the advanced pages, and its text box from its corner.
    Point SwitchButtonPosition;
    Rect SwitchButtonText;
};

// Of two tables, the one for the running screen.
template <typename T>
const T& ForScreen(const T& standard, const T& wide) {
    return CurrentLayout().IsWide() ? wide : standard;
}

const EasyModeLayout& GetEasyModeLayout();

// What the board offers decides how the tiles share the page.
struct DashboardFeatures {
    bool CpuQuickOc = false;
    bool MemoryProfiles = false;
};

// A screen of a size that has no layout of its own shares the page as 1024 x 768 does.
TileRectTable ArrangeTiles(Size screen, DashboardFeatures features);

struct EasyNavRecord {
    UINT8 Up;
    UINT8 Down;
    UINT8 Left;
    UINT8 Right;
    UINT8 Tab;
};

// The tiles to which the keys lead from each tile.
std::span<const EasyNavRecord, EASY_TILE_COUNT> NavigationTable(DashboardFeatures features);
