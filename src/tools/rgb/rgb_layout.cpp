#include "tools/rgb/rgb_layout.h"

#include "graphics/graphic_screen_context.h"

namespace {

constexpr RgbLayout STANDARD_LAYOUT{
    .Panel = {1024, 768},
    .BandWidths = {150, 310, 110},
    .Logo = {55, 10},
    .Font = {18, 18},
    .Hint = {20, 720, 680, 24},
    .HintFont = {16, 16},
    .ZoneTitle = {310, 70},
    .ListRowHeight = 26,
    .ListMargin = 4,
    .EffectListHeight = 2 * 4 + 8 * 26,
    .Colors = {.Area = {600, 84, 416, 330},
               .Wheel = {610, 110},
               .HueRadius = 104,
               .Cell = 1,
               .Columns = {{{901, 119}, {941, 119}, {981, 119}}},
               .ValueFont = {16, 16}},
    .Effects = {.Area = {600, 470, 416, 236},
                .Toggle = {610, 660},
                .EffectButton = {760, 480},
                .CaptionWidth = 180,
                .LabelX = 610,
                .Track = {760, 580},
                .TrackLength = 200,
                .TrackInset = 12,
                .HalfThumb = 9,
                .Exit = {900, 660}},
};

constexpr RgbLayout WIDE_LAYOUT{
    .Panel = {1920, 1080},
    .BandWidths = {280, 570, 200},
    .Logo = {87, 28},
    .Font = {24, 24},
    .Hint = {40, 1030, 1280, 36},
    .HintFont = {24, 24},
    .ZoneTitle = {700, 95},
    .ListRowHeight = 32,
    .ListMargin = 4,
    .EffectListHeight = 2 * 4 + 7 * 32,
    .Colors = {.Area = {1194, 149, 664, 452},
               .Wheel = {1200, 155},
               .HueRadius = 194,
               .Cell = 2,
               .Columns = {{{1743, 291}, {1783, 291}, {1823, 291}}},
               .ValueFont = {20, 20}},
    .Effects = {.Area = {1144, 734, 700, 252},
                .Toggle = {1150, 930},
                .EffectButton = {1400, 740},
                .CaptionWidth = 345,
                .LabelX = 1150,
                .Track = {1400, 830},
                .TrackLength = 319,
                .TrackInset = 35,
                .HalfThumb = 9,
                .Exit = {1650, 930}},
};

} // namespace

const RgbLayout& SelectRgbLayout() {
    return CurrentLayout().IsWide() ? WIDE_LAYOUT : STANDARD_LAYOUT;
}

const RgbBoardTable& SelectRgbBoardTable() {
    return CurrentLayout().IsWide() ? gRgbBoardTables.Wide : gRgbBoardTables.Standard;
}
