#include "core/text_modes.h"

#include "core/board_info.h"
#include "core/screen_buffer.h"
#include "protocols/console_mode_table.h"
#include "uefi/protocol.h"

#include <ranges>

namespace {

constexpr TextGrid SMALLEST_GRID{POST_SCREEN_COLUMNS, POST_SCREEN_ROWS};

Result<TextGrid> GridOfMode(UINTN mode) {
    TextGrid grid{};
    TRY(gST->ConOut->QueryMode(gST->ConOut, mode, &grid.Columns, &grid.Rows));
    return grid;
}

std::optional<UINTN> FindTextMode(TextGrid wanted) {
    for (INT32 mode = 0; mode < gST->ConOut->Mode->MaxMode; ++mode) {
        if (GridOfMode(mode).value_or(TextGrid{}) == wanted) {
            return mode;
        }
    }
    return std::nullopt;
}

// That of the last console that has one.
std::span<const ConsoleModeEntry> FindModeTable() {
    for (EFI_HANDLE handle : HandlesWith<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL>() | std::views::reverse) {
        const auto* console = FindProtocol<ConsoleWithModeTable>(handle);
        if (console != nullptr && console->Signature == ConsoleWithModeTable::SIGNATURE && console->Modes != nullptr) {
            return {console->Modes, static_cast<UINTN>(std::max(console->Mode->MaxMode, 0))};
        }
    }
    return {};
}

std::optional<UINTN> FindFullHdMode() {
    for (const ConsoleModeEntry& entry : FindModeTable()) {
        if (entry.Width == 1920 && (entry.Height == 1080 || entry.Height == 1200)) {
            return UINTN{entry.Mode};
        }
    }
    return std::nullopt;
}

UINTN ChooseTextMode(TextGrid grid) {
    if (const auto fullHd = ReadSetupField(SETUP_FULL_HD).value_or(0) != 0 ? FindFullHdMode() : std::nullopt) {
        return *fullHd;
    }
    for (const TextGrid wanted : {grid, TextGrid{100, 31}, TextGrid{80, 25}}) {
        if (const UINTN mode = FindTextMode(wanted).value_or(0); mode != 0) {
            return mode;
        }
    }
    return 0;
}

} // namespace

TextGrid ScreenGrid() {
    return {gScreenColumns, gScreenRows};
}

void SetScreenGrid(TextGrid grid) {
    gScreenColumns = grid.Columns;
    gScreenRows = grid.Rows;
}

Result<TextGrid> QueryConsoleGrid() {
    if (gST->ConOut == nullptr) {
        return EFI_NOT_READY;
    }
    auto grid = GridOfMode(gST->ConOut->Mode->Mode);
    if (!grid) {
        SetScreenGrid(SMALLEST_GRID);
    }
    return grid;
}

void SetConsoleTextMode() {
    auto* console = gST->ConOut;
    if (console == nullptr) {
        return;
    }
    Ignore(console->Reset(console, false));
    if (IsError(console->SetMode(console, ChooseTextMode(ScreenGrid())))) {
        SetScreenGrid(SMALLEST_GRID);
        Ignore(console->SetMode(console, 0));
    }
}
