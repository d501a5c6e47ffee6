// The scrolling area of the text screen in which the platform's POST messages appear.
#pragma once

#include "core/screen_buffer.h"

inline UINTN gPostAreaLeft = 0;
inline UINTN gPostAreaTop = 0;
// The last row, and the number of columns.
inline UINTN gPostAreaBottom = MAX_SCREEN_ROWS;
inline UINTN gPostAreaRight = MAX_SCREEN_COLUMNS;
inline UINTN gPostCursorRow = 0;
inline UINTN gPostCursorColumn = 0;
// Set once the text has been moved below the logo. From then on every message is flushed at once.
inline bool gPostLogoReserved = false;
inline UINT8 gPostMessageAttribute = DEFAULT_TEXT_ATTRIBUTE;

// Makes the area the whole 24 x 80 grid, with the cursor at its start.
void ResetPostArea();

// In line mode the message wraps at the area's right limit, scrolls the area and ends its line. Otherwise it wraps at
// the edge of the screen and leaves the cursor after its last character.
void WritePostMessage(StringView text, bool lineMode);
void ScrollPostAreaUp();
// Moves the messages so that they start at `row`, and keeps the rows above for the logo.
void ShiftPostTextDown(UINTN row);
// Lays the rows written so far out for a narrower grid. The caller then sets gScreenColumns.
void ShrinkScreenBufferWidth(UINTN columns);
