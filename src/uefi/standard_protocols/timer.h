// The firmware's system timer, whose tick drives all timer events.
#pragma once

#include "uefi/status.h"

struct EFI_TIMER_ARCH_PROTOCOL {
    static constexpr EFI_GUID Guid = "26BACCB3-6F42-11D4-BCE7-0080C73C8881"_guid;

    void* RegisterHandler;
    // In units of 100 ns.
    EFI_STATUS(EFIAPI* SetTimerPeriod)(EFI_TIMER_ARCH_PROTOCOL* self, UINT64 period);
    EFI_STATUS(EFIAPI* GetTimerPeriod)(EFI_TIMER_ARCH_PROTOCOL* self, UINT64* period);
    void* GenerateSoftInterrupt;
};
