// The text attributes that the controls ask for when they are made.
#pragma once

#include "uefi/types.h"

struct ColorScheme {
    UINT8 TextBackground;
    UINT8 TextForeground;
    UINT8 SelectedTabBackground;
    UINT8 SelectedTabForeground;
    UINT8 SelectedBackground;
    UINT8 SelectedForeground;
    UINT8 ItemBackground;
    UINT8 ItemForeground;
    UINT8 LinkBackground;
    UINT8 SelectedLabelForeground;
    UINT8 LabelForeground;
    UINT8 PopupBackground;
    UINT8 PopupForeground;
    UINT8 TabStripForeground;
    UINT8 TabStripBackground;
};

constexpr ColorScheme DEFAULT_COLOR_TABLE{0x70, 0x08, 0x70, 0x01, 0x70, 0x0F, 0x70, 0x01,
                                          0x70, 0x0F, 0x01, 0x10, 0x0F, 0x0F, 0x10};

// The default of HOOK_GET_COLORS.
void GetDefaultColors(ColorScheme& scheme);
ColorScheme GetColorScheme();
