// The list of the effects, which opens over a darkened screen.
#pragma once

#include "tools/rgb/rgb_layout.h"

#include <optional>

// Below the button. Gives the row of RgbEffectTable that was chosen, and leaves the screen for the caller to repaint.
std::optional<int> RgbEffectListPopup(const RgbLayout& layout, Rect button, int current);
