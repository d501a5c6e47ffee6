// The DRAM timing editor: compares the sets of timings that the memory modules offer, and puts the chosen ones into
// `Setup`, where they wait for the user to save.
#pragma once

#include "uefi/status.h"

struct MemoryInfoProtocol;

// Opens on the slot, or if that holds no module on the first that does. The first argument is not used. EFI_NOT_READY
// outside setup; EFI_NOT_FOUND when there is nothing to show.
EFI_STATUS EFIAPI RunDramTimingScreen(MemoryInfoProtocol* unused, UINT16 slot);

// For HOOK_POST_MESSAGES: lets other drivers open the editor.
bool InstallDramTimingLauncher();
