// What the board's own code asks of the setup driver before the hand-shake: a request for this boot in place of the
// TPM's, and the USB keys that stand in for the administrator's password. The board settings "tpm_boot_flow" and
// "usb_keys" give them. Both are written without runtime access: the driver takes neither from a copy that the
// operating system could have made.
#pragma once

#include "uefi/status.h"

EFI_STATUS WriteBoardRequests();
