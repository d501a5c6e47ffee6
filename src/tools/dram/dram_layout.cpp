#include "tools/dram/dram_layout.h"

#include "graphics/graphic_screen_context.h"

namespace {

constexpr DramColors ADVANCED_COLORS{
    .BackA = 0xCC0606,
    .BackB = 0x3E0606,
    .Title = 0xCECECE,
    .Label = 0xA0A0A0,
    .Value = 0xFFA8AB,
    .Divider = 0x085F72,
    .SlotFace = {0xFAFAFA, 0x7F7F7F, 0x7F7F7F},
    .SlotHoverFace = {0xFF9898, 0xFF9898, 0xE70000},
    .SlotText = 0xFAFAFA,
    .SlotHoverText = 0xFAFAFA,
    .ListFace = 0xFFC1C1,
    .ListText = 0xFF6666,
    .ListBarTop = 0xFF5757,
    .ListBarBottom = 0xE70505,
    .GridOutline = 0xFF9898,
    .GridInnerOutline = 0xFED4D4,
    .TimingLine = 0xFF9898,
    .SetLine = 0xFED4D4,
    .Name = 0xA0A0A0,
    .NameShadow = 0x303030,
    .SetFocus = 0xFF8C8C,
};

constexpr DramColors EASY_COLORS{
    .BackA = 0x1D1D1D,
    .BackB = 0x000000,
    .Title = 0x9E9E9E,
    .Label = 0x9E9E9E,
    .Value = 0xD39969,
    .Divider = 0x5B402B,
    .SlotFace = {0x9E7E65, 0x635143, 0x635143},
    .SlotHoverFace = {0xD39969, 0x8E7461, 0xD39969},
    .SlotText = 0xDBDBDB,
    .SlotHoverText = 0xF9F9F9,
    .ListFace = 0xFFD5B5,
    .ListText = 0x894F23,
    .ListBarTop = 0x968375,
    .ListBarBottom = 0x966B48,
    .GridOutline = 0x5B402B,
    .GridInnerOutline = 0x463D36,
    .TimingLine = 0x5B402B,
    .SetLine = 0x877669,
    .Name = 0x9E9E9E,
    .NameShadow = 0xC0C0C0,
    .SetFocus = 0xD39969,
};

constexpr DramTimingLayout STANDARD{
    .Panel = {0, 50, 1024, 680},
    .Balloon = {15, 50},
    .Font = {16, 16},
    .LeftWidth = 240,
    .LeftGradient = 240,
    .TitleY = 57,
    .TitleFont = {17, 17},
    .SlotButtonY = 85,
    .SlotButton = {180, 40},
    .SlotFont = {16, 16},
    .ListItem = {168, 40},
    .InfoLine = {15, 155, 210, 60},
    .InfoGap = 30,
    .ValueOffsetY = 32,
    .ValueFont = {17, 17},
    .Divider = {240, 100, 3, 480},
    .Cell = {128, 40},
    .CellFont = {20, 20},
    .SetFocusFont = {22, 22},
    .TimingNameFont = {18, 18},
    .NameGap = 10,
    .SetNameGap = 16,
    .Ok = {900, 628},
    .Note = {270, 628},
    .Colors = ADVANCED_COLORS,
};

constexpr DramTimingLayout WIDE{
    .Panel = {0, 65, 1920, 960},
    .Balloon = {30, 65},
    .Font = {26, 26},
    .LeftWidth = 555,
    .LeftGradient = 405,
    .TitleY = 80,
    .TitleFont = {30, 30},
    .SlotButtonY = 126,
    .SlotButton = {300, 56},
    .SlotFont = {28, 28},
    .ListItem = {288, 56},
    .InfoLine = {30, 220, 465, 90},
    .InfoGap = 45,
    .ValueOffsetY = 45,
    .ValueFont = {28, 28},
    .Divider = {555, 90, 3, 780},
    .Cell = {230, 56},
    .CellFont = {30, 30},
    .SetFocusFont = {32, 32},
    .TimingNameFont = {28, 28},
    .NameGap = 20,
    .SetNameGap = 25,
    .Ok = {1680, 880},
    .Note = {590, 880},
    .Colors = ADVANCED_COLORS,
};

constexpr DramTimingLayout EASY_STANDARD = [] {
    DramTimingLayout layout = STANDARD;
    layout.Panel = {0, 45, 1024, 716};
    layout.Balloon = {215, 5};
    layout.LeftGradient = 258;
    layout.Divider.Y = 118;
    layout.Ok.Y = layout.Note.Y = 660;
    layout.Colors = EASY_COLORS;
    return layout;
}();

constexpr DramTimingLayout EASY_WIDE = [] {
    DramTimingLayout layout = WIDE;
    layout.Panel = {0, 55, 1920, 1016};
    layout.Balloon = {410, 8};
    layout.LeftGradient = 418;
    layout.SlotButton.Width = 420;
    layout.ListItem.Width = 408;
    layout.Divider.Y = 118;
    layout.Ok.Y = layout.Note.Y = 920;
    layout.Colors = EASY_COLORS;
    return layout;
}();

} // namespace

const DramTimingLayout& CurrentDramLayout(DialogLook look) {
    if (CurrentLayout().IsWide()) {
        return look == DialogLook::Easy ? EASY_WIDE : WIDE;
    }
    return look == DialogLook::Easy ? EASY_STANDARD : STANDARD;
}
