// The firmware update utility and the ways into it: F6 at POST, a tool of setup, and the platform's flash engine.
#pragma once

#include "post/boot_flow.h"

// Lists the ROM files on all disks, and flashes the one that the user confirms. With `meUpdate` it is the Management
// Engine's region that is written, after a reset.
EFI_STATUS EFIAPI RunFlashUtility(UINT8 meUpdate);

// An OemHotKeyFunction.
BootFlowAction FlashUtilityHotKey(const KeyRecord& key);

// For HOOK_POST_MANAGER_HANDSHAKE: joins the utility to the flash engine and carries out pending updates.
void zFlashPostManagerHandShakeHook();
