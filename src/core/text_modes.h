// Choosing the console's text mode for the grid of the text screen.
#pragma once

#include "uefi/result.h"

struct TextGrid {
    UINTN Columns;
    UINTN Rows;

    constexpr bool operator==(const TextGrid&) const = default;
    constexpr bool ExceedsBothWays(TextGrid other) const { return Columns > other.Columns && Rows > other.Rows; }
};

// The grid of the text screen.
TextGrid ScreenGrid();
void SetScreenGrid(TextGrid grid);

// The size of the console's current mode. When the console cannot tell, the screen falls back on its smallest grid.
Result<TextGrid> QueryConsoleGrid();

// Resets the console and sets the mode that suits the screen's grid. If that fails, mode 0 and the smallest grid.
void SetConsoleTextMode();
