// Lets a driver that keeps the processor busy during POST have the hot keys looked at, or take the keyboard for itself.
#pragma once

#include "uefi/status.h"

struct PostKeyPollProtocol {
    static constexpr EFI_GUID Guid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

    // EFI_NOT_READY while nothing has been asked for. `bootFlow` receives a BootFlow.
    EFI_STATUS(EFIAPI* Poll)(BOOLEAN* enterSetup, UINT32* bootFlow);
    // Ends the polling every half second.
    EFI_STATUS(EFIAPI* StopTimer)();
    // Does nothing.
    EFI_STATUS(EFIAPI* Reserved)();
};
static_assert(sizeof(PostKeyPollProtocol) == 24);
