#include "tools/flash/flash_hardware.h"

#include "core/hardware.h"
#include "uefi/result.h"
#include "uefi/tables.h"

namespace {

constexpr Port<UINT16> PM1_STATUS{0x1800};
constexpr Port<UINT16> PM1_ENABLE{0x1802};
constexpr UINT16 POWER_BUTTON_AND_GLOBAL_LOCK = 0x0120;
constexpr Port<UINT32> PM_TIMER{0x1808};
constexpr UINT32 PM_TIMER_MASK = 0xFFFFFF;
constexpr UINT32 TICKS_IN_4_MS = 14320;
constexpr Port<UINT32> SMI_ENABLE{0x1830};

constexpr Port<UINT8> KEYBOARD_DATA{0x60};
constexpr Port<UINT8> KEYBOARD_COMMAND{0x64};
constexpr UINT8 NO_KEYBOARD_CONTROLLER = 0xFF;
constexpr UINT8 DISABLE_KEYBOARD = 0xAD;
constexpr UINT8 ENABLE_KEYBOARD = 0xAE;
constexpr Port<UINT8> INTERRUPT_MASK{0x21};
constexpr UINT8 KEYBOARD_INTERRUPT = 0x02;

constexpr Port<UINT8> RESET_CONTROL{0xCF9};
constexpr UINT8 FULL_RESET = 0x0E;
constexpr MemoryRegister<UINT32> PMC_RESET_MODE{PCI_CONFIG_WINDOW + PciAddress(0, 31, 2, 0xAC)};
constexpr UINT32 RESET_IS_GLOBAL = 1U << 20;

constexpr MemoryRegister<UINT32> FLASH_PAD{0xFDAE0820};
constexpr UINT32 PAD_RESET_SOURCE = 3U << 30;
constexpr UINT32 PAD_INPUT_OFF = 1U << 9;
constexpr UINT32 PAD_OUTPUT_OFF = 1U << 8;
constexpr UINT32 PAD_LEVEL = 1U << 0;

constexpr PciRegister<UINT8> ME_ERROR_STATUS{PciAddress(0, 22, 0, 0x41)};
constexpr PciRegister<UINT8> ME_MODE_STATUS{PciAddress(0, 22, 0, 0x42)};

void ClearPendingEvents() {
    PM1_STATUS.Write(PM1_STATUS.Read());
}

void EnableKeyboard(bool enable) {
    if (KEYBOARD_DATA.Read() != NO_KEYBOARD_CONTROLLER) {
        KEYBOARD_COMMAND.Write(enable ? ENABLE_KEYBOARD : DISABLE_KEYBOARD);
        INTERRUPT_MASK.Update(KEYBOARD_INTERRUPT, enable ? 0 : KEYBOARD_INTERRUPT);
    }
}

void PmTimerWait() {
    const UINT32 start = PM_TIMER.Read();
    while (((PM_TIMER.Read() - start) & PM_TIMER_MASK) < TICKS_IN_4_MS) {
    }
}

[[noreturn]] void WaitForReset() {
    constexpr UINTN ONE_SECOND = 1'000'000;
    for (;;) {
        Ignore(gBS->Stall(ONE_SECOND));
    }
}

} // namespace

void QuiesceInputsForFlash() {
    PM1_ENABLE.Update(POWER_BUTTON_AND_GLOBAL_LOCK, 0);
    ClearPendingEvents();
    EnableKeyboard(false);
}

void RestoreInputsAfterFlash() {
    ClearPendingEvents();
    PM1_ENABLE.Write(POWER_BUTTON_AND_GLOBAL_LOCK);
    EnableKeyboard(true);
}

void PrepareFlashPad() {
    FLASH_PAD.Update(PAD_RESET_SOURCE, 0);
    FLASH_PAD.Update(PAD_INPUT_OFF, PAD_INPUT_OFF);
    FLASH_PAD.Update(PAD_OUTPUT_OFF, 0);
    FLASH_PAD.Update(PAD_LEVEL, 0);
}

bool IsMeReadyForFlash() {
    return (ME_MODE_STATUS.Read() & 0x0F) != 0 || (ME_ERROR_STATUS.Read() & 0xF0) != 0;
}

void ColdReset() {
    RESET_CONTROL.Write(FULL_RESET);
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
    WaitForReset();
}

void GlobalReset() {
    PmTimerWait();
    SMI_ENABLE.Write(0);
    PMC_RESET_MODE.Update(RESET_IS_GLOBAL, RESET_IS_GLOBAL);
    RESET_CONTROL.Write(FULL_RESET);
    WaitForReset();
}
