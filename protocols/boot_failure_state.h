// Optional: tells the driver that the machine has failed to start several times in a row.
#pragma once

#include "uefi/types.h"

struct BootFailureStateProtocol {
    static constexpr EFI_GUID Guid = "40922861-3E7C-428C-927F-170EA1DF1379"_guid;

    UINT8 Reserved1;
    BOOLEAN Suspected; // counts unless Excused
    BOOLEAN Failed;
    BOOLEAN PromptEnabled;
    BOOLEAN Excused;
    UINT8 Reserved2;
    BOOLEAN EnterSetup; // set by the platform, or by the driver for a key at the prompt
};
static_assert(offsetof(BootFailureStateProtocol, EnterSetup) == 6);
