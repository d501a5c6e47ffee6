// The button at the foot of the memory tile and of the storage tile: a setting's name on the left, and its value on a
// coloured panel on the right.
#pragma once

#include "core/hii_strings.h"
#include "easymode/tile_painting.h"

struct SwitchColors {
    VerticalGradient Normal;
    VerticalGradient Hover;
};

constexpr SwitchColors PLAIN_SWITCH_COLORS{{0x726358, 0x453C35}, {0xB59D8D, 0x453C35}};

class SettingSwitch : public Button {
public:
    // Its owner looks at Clicked.
    SettingSwitch(Rect tile, EFI_STRING_ID label);

    // Fetches both texts in the current language.
    EFI_STATUS Show(EFI_STRING_ID value, const SwitchColors& colors = PLAIN_SWITCH_COLORS);

private:
    EFI_STRING_ID Label;
};
