// The colours that stand on the graphic screen for the sixteen of a console text attribute.
#pragma once

#include "graphics/pixel.h"

constexpr Color ConsoleColor(UINTN index) {
    constexpr Color PALETTE[] = {0x000000, 0x000098, 0x009800, 0x009898, 0x980000, 0x980098, 0x804000, 0x989898,
                                 0x101010, 0x1010FF, 0x10FF10, 0xE0FFFF, 0xFF1010, 0xFF10F0, 0xFFFF10, 0xFFFFFF};
    return PALETTE[index % std::size(PALETTE)];
}

// For text that may lie on the red highlight, where bright red could not be read: that becomes yellow.
constexpr Color LegibleConsoleColor(UINTN index) {
    constexpr UINTN BRIGHT_RED = 12;
    constexpr UINTN YELLOW = 14;
    return ConsoleColor(index == BRIGHT_RED ? YELLOW : index);
}

// Behind the focused row and selected text.
constexpr Color HIGHLIGHT_COLOR = 0xC80305;
