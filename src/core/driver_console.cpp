#include "core/driver_console.h"

#include "uefi/tables.h"

namespace {

EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* gConsole = nullptr;

void SetConsole(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console) {
    gST->ConOut = console;
    UpdateSystemTableChecksum();
}

EFI_STATUS EFIAPI Reset(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, BOOLEAN extendedVerification) {
    return gConsole->Reset(gConsole, extendedVerification);
}

EFI_STATUS EFIAPI OutputString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, const CHAR16* text) {
    return gConsole->OutputString(gConsole, text);
}

EFI_STATUS EFIAPI TestString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, const CHAR16* text) {
    return gConsole->TestString(gConsole, text);
}

EFI_STATUS EFIAPI QueryMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, UINTN mode, UINTN* columns, UINTN* rows) {
    return gConsole->QueryMode(gConsole, mode, columns, rows);
}

EFI_STATUS EFIAPI SetMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, UINTN mode) {
    return gConsole->SetMode(gConsole, mode);
}

EFI_STATUS EFIAPI SetAttribute(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, UINTN attribute) {
    return gConsole->SetAttribute(gConsole, InSetupColours(attribute));
}

EFI_STATUS EFIAPI ClearScreen(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/) {
    return gConsole->ClearScreen(gConsole);
}

EFI_STATUS EFIAPI SetCursorPosition(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, UINTN column, UINTN row) {
    return gConsole->SetCursorPosition(gConsole, column, row);
}

EFI_STATUS EFIAPI EnableCursor(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, BOOLEAN visible) {
    return gConsole->EnableCursor(gConsole, visible);
}

EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL gRecolouring{Reset,        OutputString, TestString,        QueryMode,    SetMode,
                                             SetAttribute, ClearScreen,  SetCursorPosition, EnableCursor, nullptr};

} // namespace

UINTN InSetupColours(UINTN attribute) {
    const UINTN background = (attribute >> 4) & 0x07;
    return background == EFI_BLUE ? TextAttribute(EFI_WHITE, EFI_RED) : attribute;
}

DriverConsoleColours::DriverConsoleColours() {
    if (gST == nullptr || gST->ConOut == nullptr || gST->ConOut == &gRecolouring) {
        return;
    }
    Replaced = gConsole = gST->ConOut;
    gRecolouring.Mode = gConsole->Mode;
    SetConsole(&gRecolouring);
}

DriverConsoleColours::~DriverConsoleColours() {
    if (Replaced != nullptr && gST->ConOut == &gRecolouring) {
        SetConsole(Replaced);
    }
}
