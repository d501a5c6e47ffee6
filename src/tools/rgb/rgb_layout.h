// Where everything stands on the RGB LED screen. The sizes of the controls are those of their pictures.
#pragma once

#include "graphics/artwork.h"
#include "graphics/font_size.h"
#include "graphics/geometry.h"
#include "uefi/types.h"

#include <array>

struct PlacedArtwork {
    Artwork Picture;
    Point Position;
};

// The first zone stands beside the board, and its positions are on the screen. The others' are on the board.
struct RgbZoneDescriptor {
    UINT8 Number;
    // Its rectangle is where the pointer hits the zone.
    PlacedArtwork Outline;
    // These two take the zone's colour: the one while it is lit, the other while it is pointed at or selected.
    PlacedArtwork Glow;
    PlacedArtwork Highlight;
};

constexpr UINTN RGB_ZONE_COUNT = 2;

struct RgbBoardTable {
    // Behind a selected zone it is shown dimmed.
    Artwork Board;
    // The LED strip on the header, which is zone 0.
    PlacedArtwork Strip;
    PlacedArtwork LitStrip;
    PlacedArtwork UnlitStrip;
    std::array<RgbZoneDescriptor, RGB_ZONE_COUNT> Zones;
};

struct RgbColorLayout {
    // All that the picker draws lies in here.
    Rect Area;
    Point Wheel;
    int HueRadius;
    // The pixels for one step of saturation or value.
    int Cell;
    std::array<Point, 3> Columns;
    FontSize ValueFont;
};

struct RgbEffectLayout {
    Rect Area;
    Point Toggle;
    Point EffectButton;
    int CaptionWidth;
    int LabelX;
    Point Track;
    int TrackLength;
    int TrackInset;
    int HalfThumb;
    Point Exit;
};

struct RgbLayout {
    Size Panel;
    std::array<int, 3> BandWidths;
    Point Logo;
    FontSize Font;
    Rect Hint;
    FontSize HintFont;
    Point ZoneTitle;
    int ListRowHeight;
    int ListMargin;
    // The list of effects scrolls where its rows would reach the clock.
    int EffectListHeight;
    RgbColorLayout Colors;
    RgbEffectLayout Effects;
};

// The board's picture and its zones, for each layout. The board fills it in when the driver starts
// (board/board_profile.cpp); without it the screen does not open.
struct RgbBoardTables {
    RgbBoardTable Standard;
    RgbBoardTable Wide;
};

inline constinit RgbBoardTables gRgbBoardTables{};

// The layout for 1024 x 768 serves every screen that has none of its own.
const RgbLayout& SelectRgbLayout();
// The one that goes with SelectRgbLayout.
const RgbBoardTable& SelectRgbBoardTable();
