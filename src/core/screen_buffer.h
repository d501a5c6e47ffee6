// The text screen. Writers draw into a grid of cells and mark the rows they touched; a flush sends the console only
// what differs from a second grid that mirrors it.
#pragma once

#include "uefi/types.h"

#include <array>

constexpr UINTN POST_SCREEN_ROWS = 24;
constexpr UINTN POST_SCREEN_COLUMNS = 80;
constexpr UINTN MAX_SCREEN_ROWS = 40;
constexpr UINTN MAX_SCREEN_COLUMNS = 128;

// Light grey on black.
constexpr UINT8 DEFAULT_TEXT_ATTRIBUTE = 0x07;

struct ScreenCell {
    CHAR16 Character = 0;
    UINT8 Attribute = 0;

    friend constexpr bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// A cell's index is row * gScreenColumns + column. A wide glyph covers the cell after its own.
using ScreenBuffer = std::array<ScreenCell, MAX_SCREEN_ROWS * MAX_SCREEN_COLUMNS>;

inline ScreenBuffer gScreenBuffer;
inline UINTN gScreenRows = POST_SCREEN_ROWS;
inline UINTN gScreenColumns = POST_SCREEN_COLUMNS;

// The cells of a row: fewer, or none, where it lies beyond the buffer.
std::span<ScreenCell> ScreenRow(UINTN row);

void ClearScreenBuffer(UINT8 attribute);

// An attribute of 0 keeps those of the cells. Text goes on into the next row; what passes the grid's end is dropped.
// These three mark no rows dirty.
void DrawStringAt(UINTN column, UINTN row, StringView text, UINT8 attribute);
// White on black.
void PutCharAt(CHAR16 character, UINTN cellIndex);
// A box whose left edge is column 17.
void DrawMenuFrame(UINTN row, UINTN width, UINTN height);

// Widens the range of rows that the next flush looks at.
void MarkRowsDirty(UINTN first, UINTN last);
void MarkScreenDirty();
void FlushScreenBuffer();

// For whoever has cleared the console or drawn over it: the next flush writes every row again.
void InvalidateShownScreen();
// For whoever has cleared the console with the default attribute: a flush leaves alone what is drawn over blank cells.
void NoteConsoleCleared();
// Clears the buffer and the console.
void ClearScreenWithAttribute(UINT8 attribute);
