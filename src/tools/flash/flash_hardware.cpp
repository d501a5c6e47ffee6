#include "tools/flash/flash_hardware.h"

#include "core/hardware.h"
#include "protocols/flash_chipset.h"
#include "uefi/result.h"
#include "uefi/tables.h"

namespace {

// The board's facts, as registers.
constexpr Port<UINT16> PM1_STATUS{PM1_STATUS_PORT};
constexpr Port<UINT16> PM1_ENABLE{PM1_ENABLE_PORT};
constexpr Port<UINT32> PM_TIMER{PM_TIMER_PORT};
constexpr Port<UINT32> SMI_ENABLE{SMI_ENABLE_PORT};
constexpr Port<UINT8> KEYBOARD_DATA{KEYBOARD_DATA_PORT};
constexpr Port<UINT8> KEYBOARD_COMMAND{KEYBOARD_COMMAND_PORT};
constexpr Port<UINT8> INTERRUPT_MASK{INTERRUPT_MASK_PORT};
constexpr Port<UINT8> RESET_CONTROL{RESET_CONTROL_PORT};
constexpr MemoryRegister<UINT32> PMC_RESET_MODE{PCI_CONFIG_WINDOW + PMC_RESET_MODE_REGISTER};
constexpr MemoryRegister<UINT32> FLASH_PAD{FLASH_PAD_REGISTER};
constexpr PciRegister<UINT8> ME_ERROR_STATUS{ME_ERROR_STATUS_REGISTER};
constexpr PciRegister<UINT8> ME_MODE_STATUS{ME_MODE_STATUS_REGISTER};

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
    while (((PM_TIMER.Read() - start) & PM_TIMER_MASK) < PM_TIMER_TICKS_IN_4_MS) {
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
    PM1_ENABLE.Update(PM1_POWER_BUTTON_AND_GLOBAL_LOCK, 0);
    ClearPendingEvents();
    EnableKeyboard(false);
}

void RestoreInputsAfterFlash() {
    ClearPendingEvents();
    PM1_ENABLE.Write(PM1_POWER_BUTTON_AND_GLOBAL_LOCK);
    EnableKeyboard(true);
}

void PrepareFlashPad() {
    FLASH_PAD.Update(PAD_RESET_SOURCE, 0);
    FLASH_PAD.Update(PAD_INPUT_OFF, PAD_INPUT_OFF);
    FLASH_PAD.Update(PAD_OUTPUT_OFF, 0);
    FLASH_PAD.Update(PAD_LEVEL, 0);
}

bool IsMeReadyForFlash() {
    return (ME_MODE_STATUS.Read() & ME_MODE_STATUS_BITS) != 0 || (ME_ERROR_STATUS.Read() & ME_ERROR_STATUS_BITS) != 0;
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
