#include "core/post_messages.h"

#include "core/escapes.h"
#include "core/pointer.h"
#include "core/text_width.h"

namespace {

constexpr ScreenCell BLANK_CELL{u' ', DEFAULT_TEXT_ATTRIBUTE};

// The area's bottom limit may lie one row beyond the grid.
UINTN LastAreaRow() {
    return std::min(gPostAreaBottom, gScreenRows - 1);
}

std::span<ScreenCell> AreaRow(UINTN row) {
    const auto cells = ScreenRow(row);
    const auto toRight = cells.first(std::min(gPostAreaRight, cells.size()));
    return toRight.subspan(std::min(gPostAreaLeft, toRight.size()));
}

void CopyCells(std::span<const ScreenCell> from, std::span<ScreenCell> to) {
    std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

void KeepCursorInArea() {
    if (gPostCursorRow > LastAreaRow()) {
        ScrollPostAreaUp();
        gPostCursorRow = LastAreaRow();
    }
}

// As much of the text's first line as fits between the cursor and column `limit`.
StringView NextPiece(StringView text, UINTN limit) {
    const StringView line = text.substr(0, text.find_first_of(u"\r\n"));
    const UINTN fitting = CharsFittingColumns(line, limit - std::min(gPostCursorColumn, limit));
    // An area too narrow for one glyph must not hold the message up for ever.
    return line.substr(0, gPostCursorColumn == 0 ? std::max<UINTN>(fitting, 1) : fitting);
}

// Steps over what ended a piece: a line break, or nothing when the piece was cut.
void StartNextLine(StringView& text) {
    gPostCursorColumn = 0;
    if (text.starts_with(u'\r')) {
        text.remove_prefix(1);
        if (!text.starts_with(u'\n')) {
            return;
        }
    }
    text.remove_prefix(text.starts_with(u'\n') ? 1 : 0);
    ++gPostCursorRow;
}

void ShowMessagesNow() {
    MarkRowsDirty(gPostAreaTop, gPostCursorRow);
    FlushScreenBuffer();
    RefreshPointer();
}

// Keeps the newest rows that fit.
void MoveMessagesTo(UINTN row) {
    const UINTN written = gPostCursorRow - std::min(gPostAreaTop, gPostCursorRow);
    const UINTN kept = std::min(written, gScreenRows - std::min(row, gScreenRows));
    std::vector<ScreenCell> messages;
    for (UINTN from = gPostCursorRow - written; from < gPostCursorRow; ++from) {
        if (from >= gPostCursorRow - kept) {
            messages.append_range(ScreenRow(from));
        }
        std::ranges::fill(ScreenRow(from), BLANK_CELL);
    }
    CopyCells(messages, std::span{gScreenBuffer}.subspan(std::min(row * gScreenColumns, gScreenBuffer.size())));
    gPostAreaTop = row;
    gPostCursorRow = row + kept;
}

} // namespace

void ResetPostArea() {
    gPostAreaLeft = gPostAreaTop = gPostCursorRow = gPostCursorColumn = 0;
    gPostAreaBottom = POST_SCREEN_ROWS;
    gPostAreaRight = POST_SCREEN_COLUMNS;
}

void WritePostMessage(StringView text, bool lineMode) {
    if (lineMode && gPostCursorRow > gPostAreaBottom) {
        gPostCursorColumn = gPostAreaLeft;
    }
    for (;;) {
        if (lineMode) {
            KeepCursorInArea();
        }
        const StringView piece = NextPiece(text, lineMode ? gPostAreaRight : gScreenColumns);
        DrawStringAt(gPostCursorColumn, gPostCursorRow, piece, gPostMessageAttribute);
        gPostCursorColumn += StripEscapes(piece).size();
        text.remove_prefix(piece.size());
        if (text.empty()) {
            break;
        }
        StartNextLine(text);
    }
    if (gPostLogoReserved) {
        ShowMessagesNow();
    }
    if (lineMode) {
        gPostCursorColumn = gPostAreaLeft;
        ++gPostCursorRow;
        return;
    }
    if (gPostCursorColumn > gScreenColumns) {
        gPostCursorColumn %= gScreenColumns;
    }
    if (gPostCursorRow > gPostAreaBottom) {
        ScrollPostAreaUp();
        gPostCursorRow = gPostAreaBottom;
    }
}

void ScrollPostAreaUp() {
    if (gPostAreaTop >= gPostAreaBottom) {
        return;
    }
    // Where the area reaches one row beyond the grid, that row's plain colours scroll in.
    for (UINTN row = gPostAreaTop; row < std::min(gPostAreaBottom, gScreenRows); ++row) {
        CopyCells(AreaRow(row + 1), AreaRow(row));
    }
    for (ScreenCell& cell : AreaRow(LastAreaRow())) {
        cell.Character = u' ';
    }
}

void ShiftPostTextDown(UINTN row) {
    if (!std::exchange(gPostLogoReserved, true)) {
        MoveMessagesTo(row);
        gPostAreaBottom = std::min(gPostAreaBottom, gScreenRows);
        gPostAreaRight = std::min(gPostAreaRight, gScreenColumns);
    }
    if (gPostCursorRow > gPostAreaTop) {
        MarkRowsDirty(gPostAreaTop, gScreenRows - 1);
        FlushScreenBuffer();
    }
}

void ShrinkScreenBufferWidth(UINTN columns) {
    if (gScreenColumns <= columns) {
        return;
    }
    const UINTN rows = std::min(gPostCursorRow, gScreenBuffer.size() / gScreenColumns);
    for (UINTN row = 1; row < rows; ++row) {
        CopyCells(ScreenRow(row), std::span{gScreenBuffer}.subspan(row * columns, columns));
    }
    for (ScreenCell& cell : std::span{gScreenBuffer}.subspan(rows * columns, rows * (gScreenColumns - columns))) {
        cell.Character = u' ';
    }
}
