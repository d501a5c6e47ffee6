/*
 * Emulates a text output device in memory: printed characters land in a grid of cells, each a
 * character with its attribute, while the raw text also goes to a transcript. The cells lie row by
 * row, and the column count of the current mode turns a position into an index, so entering a mode
 * has to rebuild the grid. Printing and the protocol calls share State, which the protocol also
 * publishes as its Mode, so a caller sees the cursor and the attribute change at once.
 */
#include "tests/host/firmware/text_console.h"

#include "uefi/standard_protocols/hii_package.h"
#include "uefi/text.h"

#include <algorithm>

namespace host {

TextConsole::TextConsole()
    : Protocol{this,
               {.Reset = Bind<&TextConsole::Reset>::Call,
                .OutputString = Bind<&TextConsole::OutputString>::Call,
                .TestString = Bind<&TextConsole::TestString>::Call,
                .QueryMode = Bind<&TextConsole::QueryMode>::Call,
                .SetMode = Bind<&TextConsole::SetMode>::Call,
                .SetAttribute = Bind<&TextConsole::SetAttribute>::Call,
                .ClearScreen = Bind<&TextConsole::ClearScreen>::Call,
                .SetCursorPosition = Bind<&TextConsole::SetCursorPosition>::Call,
                .EnableCursor = Bind<&TextConsole::EnableCursor>::Call,
                .Mode = &State}} {
    // Has to come before SetModes, whose clear fills the new cells with this attribute.
    State.Attribute = EFI_LIGHTGRAY;
    // Mode 1 has no columns, so QueryMode(1) and SetMode(1) answer EFI_UNSUPPORTED although
    // MaxMode is 4.
    SetModes({{80, 25}, {0, 0}, {100, 31}, {128, 40}});
    // SetModes has just cleared the screen once; that clear is not to be counted.
    Clears = 0;
}

void TextConsole::SetModes(std::vector<GridSize> modes, UINTN current) {
    Modes = std::move(modes);
    State.MaxMode = static_cast<INT32>(Modes.size());
    if (IsError(SetMode(current))) {
        Fatal("the console has no such mode");
    }
}

std::string TextConsole::Row(UINTN row) const {
    String text;
    for (UINTN column = 0; column < Size().Columns; ++column) {
        text += At(column, row).Character;
    }
    // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
    // goes.
    text.erase(text.find_last_not_of(u' ') + 1);
    return ToUtf8(text);
}

std::string TextConsole::Text() const {
    std::string text;
    for (UINTN row = 0; row < Size().Rows; ++row) {
        text += Row(row) + '\n';
    }
    return text;
}

EFI_STATUS TextConsole::Reset(BOOLEAN /*extendedVerification*/) {
    State.Attribute = EFI_LIGHTGRAY;
    return SetMode(0);
}

EFI_STATUS TextConsole::OutputString(const CHAR16* text) {
    Transcript += ToUtf8(text);
    for (const CHAR16 character : StringView{text}) {
        if (character == u'\r') {
            State.CursorColumn = 0;
        } else if (character == u'\n') {
            // Only the row changes: a line feed without a carriage return goes on in the same
            // column.
            LineFeed();
        } else if (character == u'\b') {
            // Stops at the left edge, does not climb to the row above, and leaves the cell as it
            // was.
            State.CursorColumn = std::max(State.CursorColumn - 1, 0);
        } else if (character != NARROW_CHAR && character != WIDE_CHAR) {
            Put(character);
        }
    }
    return EFI_SUCCESS;
}

EFI_STATUS TextConsole::TestString(const CHAR16* /*text*/) {
    return EFI_SUCCESS;
}

EFI_STATUS TextConsole::QueryMode(UINTN mode, UINTN* columns, UINTN* rows) {
    if (!HasMode(mode)) {
        return EFI_UNSUPPORTED;
    }
    *columns = Modes[mode].Columns;
    *rows = Modes[mode].Rows;
    return EFI_SUCCESS;
}

EFI_STATUS TextConsole::SetMode(UINTN mode) {
    if (!HasMode(mode)) {
        return EFI_UNSUPPORTED;
    }
    State.Mode = static_cast<INT32>(mode);
    return ClearScreen();
}

EFI_STATUS TextConsole::SetAttribute(UINTN attribute) {
    if (attribute > 0x7F) {
        return EFI_UNSUPPORTED;
    }
    State.Attribute = static_cast<INT32>(attribute);
    return EFI_SUCCESS;
}

EFI_STATUS TextConsole::ClearScreen() {
    ++Clears;
    Cells.assign(Size().Columns * Size().Rows, Blank());
    return SetCursorPosition(0, 0);
}

EFI_STATUS TextConsole::SetCursorPosition(UINTN column, UINTN row) {
    if (column >= Size().Columns || row >= Size().Rows) {
        return EFI_UNSUPPORTED;
    }
    State.CursorColumn = static_cast<INT32>(column);
    State.CursorRow = static_cast<INT32>(row);
    return EFI_SUCCESS;
}

EFI_STATUS TextConsole::EnableCursor(BOOLEAN visible) {
    State.CursorVisible = visible;
    return EFI_SUCCESS;
}

void TextConsole::Put(CHAR16 character) {
    Cells[State.CursorRow * Size().Columns + State.CursorColumn] = {character, Blank().Attribute};
    // The cursor never rests past the edge: with 80 columns, a character in column 79 moves it to
    // column 0 of the next row, which scrolls at once when that was the last row.
    if (std::cmp_equal(++State.CursorColumn, Size().Columns)) {
        State.CursorColumn = 0;
        LineFeed();
    }
}

void TextConsole::LineFeed() {
    if (std::cmp_less(State.CursorRow + 1, Size().Rows)) {
        ++State.CursorRow;
        return;
    }
    // Scrolls by dropping the top row and adding blanks at the end: of 80 x 25 = 2000 cells 1920
    // stay, then 80 are added. The cursor stays in the last row.
    Cells.erase(Cells.begin(), Cells.begin() + Size().Columns);
    Cells.resize(Size().Columns * Size().Rows, Blank());
}

} // namespace host
