// A Management Engine that keeps the base clock and, on a managed computer, takes requests.
#pragma once

#include "uefi/status.h"

// Settings: "me_mode" and "me_status", as the engine reports them; "me_refuses", the clock command that fails;
// "me_disabled", "protocol" or "hob" for the way in which that is told.
EFI_STATUS InstallManagementEngine();

// Only with the setting "managed" at 1. Settings: "mebx_requests", those left from before; "remote", a list of "setup",
// "boot", "console", "control" and "command"; "remote_option", the Boot#### that a remote boot starts.
EFI_STATUS InstallRemoteManagement();
