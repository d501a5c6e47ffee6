// The text console: a grid of cells that a test can read.
#pragma once

#include "tests/host/firmware/interface.h"
#include "uefi/standard_protocols/text_output.h"

namespace host {

class TextConsole {
public:
    struct Cell {
        CHAR16 Character = u' ';
        UINT8 Attribute = EFI_LIGHTGRAY;
    };

    struct GridSize {
        UINTN Columns;
        UINTN Rows;
    };

    TextConsole();

    // Replaces the list of modes and enters one of them. A mode of no columns is one that the console lacks.
    void SetModes(std::vector<GridSize> modes, UINTN current = 0);

    GridSize Size() const { return Modes[State.Mode]; }
    const Cell& At(UINTN column, UINTN row) const { return Cells[row * Size().Columns + column]; }
    // In UTF-8, without the blanks at its end.
    std::string Row(UINTN row) const;
    std::string Text() const;
    bool Shows(std::string_view text) const { return Text().contains(text); }

    Interface<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL> Protocol;
    EFI_SIMPLE_TEXT_OUTPUT_MODE State{};
    // All that was ever printed, in UTF-8.
    std::string Transcript;
    UINTN Clears = 0;

private:
    EFI_STATUS Reset(BOOLEAN extendedVerification);
    EFI_STATUS OutputString(const CHAR16* text);
    EFI_STATUS TestString(const CHAR16* text);
    EFI_STATUS QueryMode(UINTN mode, UINTN* columns, UINTN* rows);
    EFI_STATUS SetMode(UINTN mode);
    EFI_STATUS SetAttribute(UINTN attribute);
    EFI_STATUS ClearScreen();
    EFI_STATUS SetCursorPosition(UINTN column, UINTN row);
    EFI_STATUS EnableCursor(BOOLEAN visible);

    bool HasMode(UINTN mode) const { return mode < Modes.size() && Modes[mode].Columns != 0; }
    Cell Blank() const { return {u' ', static_cast<UINT8>(State.Attribute)}; }
    void Put(CHAR16 character);
    void LineFeed();

    std::vector<GridSize> Modes;
    std::vector<Cell> Cells;
};

} // namespace host
