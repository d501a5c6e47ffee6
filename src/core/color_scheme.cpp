#include "core/color_scheme.h"

#include "core/hooks.h"

void GetDefaultColors(ColorScheme& scheme) {
    scheme = DEFAULT_COLOR_TABLE;
}

ColorScheme GetColorScheme() {
    ColorScheme scheme{};
    CallHooks(HOOK_GET_COLORS, GetDefaultColors, scheme);
    return scheme;
}
