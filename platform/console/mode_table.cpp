#include "platform/console/mode_table.h"

#include "protocols/console_mode_table.h"
#include "protocols/setup_variable.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/graphics_output.h"
#include "uefi/variable.h"

#include <vector>

namespace {

// The cell of the firmware's graphics console.
constexpr UINT32 CELL_WIDTH = 8;
constexpr UINT32 CELL_HEIGHT = 19;

EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& Console() {
    return *gST->ConOut;
}

EFI_STATUS EFIAPI Reset(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, BOOLEAN extendedVerification) {
    return Console().Reset(&Console(), extendedVerification);
}
EFI_STATUS EFIAPI OutputString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, const CHAR16* text) {
    return Console().OutputString(&Console(), text);
}
EFI_STATUS EFIAPI TestString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, const CHAR16* text) {
    return Console().TestString(&Console(), text);
}
EFI_STATUS EFIAPI QueryMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, UINTN mode, UINTN* columns, UINTN* rows) {
    return Console().QueryMode(&Console(), mode, columns, rows);
}
EFI_STATUS EFIAPI SetMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, UINTN mode) {
    return Console().SetMode(&Console(), mode);
}
EFI_STATUS EFIAPI SetAttribute(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, UINTN attribute) {
    return Console().SetAttribute(&Console(), attribute);
}
EFI_STATUS EFIAPI ClearScreen(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/) {
    return Console().ClearScreen(&Console());
}
EFI_STATUS EFIAPI SetCursorPosition(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, UINTN column, UINTN row) {
    return Console().SetCursorPosition(&Console(), column, row);
}
EFI_STATUS EFIAPI EnableCursor(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* /*self*/, BOOLEAN visible) {
    return Console().EnableCursor(&Console(), visible);
}

struct Resolution {
    UINT32 Width = 0;
    UINT32 Height = 0;
};

std::vector<Resolution> DisplayResolutions() {
    std::vector<Resolution> resolutions;
    auto* display = FindProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
    for (UINT32 mode = 0; display != nullptr && mode < display->Mode->MaxMode; ++mode) {
        UINTN size = 0;
        EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
        if (!IsError(display->QueryMode(display, mode, &size, &info))) {
            resolutions.push_back({info->HorizontalResolution, info->VerticalResolution});
            Ignore(gBS->FreePool(info));
        }
    }
    return resolutions;
}

// The smallest in area that holds the grid, or none.
Resolution Holding(std::span<const Resolution> resolutions, UINTN columns, UINTN rows) {
    Resolution best;
    for (const Resolution& each : resolutions) {
        const bool holds = each.Width >= columns * CELL_WIDTH && each.Height >= rows * CELL_HEIGHT;
        if (holds && (best.Width == 0 || UINT64{each.Width} * each.Height < UINT64{best.Width} * best.Height)) {
            best = each;
        }
    }
    return best;
}

std::vector<ConsoleModeEntry> gModes;
ConsoleWithModeTable gConsole{};

} // namespace

EFI_STATUS PublishTextModeTable() {
    const auto setup = GetVariableAlloc(SETUP_VARIABLE_NAME, SetupVariableGuid);
    if (!setup || SETUP_FULL_HD.Get(*setup) == 0) {
        return EFI_SUCCESS;
    }
    if (gST->ConOut == nullptr || gConsole.Modes != nullptr) {
        return EFI_NOT_READY;
    }
    const std::vector<Resolution> resolutions = DisplayResolutions();
    for (INT32 mode = 0; mode < gST->ConOut->Mode->MaxMode; ++mode) {
        UINTN columns = 0;
        UINTN rows = 0;
        const Resolution shown = IsError(Console().QueryMode(&Console(), mode, &columns, &rows))
                                     ? Resolution{}
                                     : Holding(resolutions, columns, rows);
        gModes.push_back({.Mode = static_cast<UINT32>(mode), .Width = shown.Width, .Height = shown.Height});
    }
    static_cast<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL&>(gConsole) = {
        Reset,        OutputString, TestString,        QueryMode,    SetMode,
        SetAttribute, ClearScreen,  SetCursorPosition, EnableCursor, gST->ConOut->Mode};
    gConsole.Signature = ConsoleWithModeTable::SIGNATURE;
    gConsole.Modes = gModes.data();
    return InstallOnNewHandle(gConsole);
}
