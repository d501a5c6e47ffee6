// Optional: what an administrator has asked of this boot through the Management Engine.
#pragma once

#include "uefi/status.h"

struct RemoteBootOptionsProtocol {
    static constexpr EFI_GUID Guid = "919383DE-EBAC-4924-0194-5259E00D657A"_guid;

    void* Reserved1[4];
    BOOLEAN(EFIAPI* IsBootRedirected)();
    BOOLEAN(EFIAPI* WantsSetup)();
    void* Reserved2;
    BOOLEAN(EFIAPI* IsConsoleRedirected)();
    void* Reserved3[2];
    BOOLEAN(EFIAPI* IsRemoteControlled)();
    // Called at the end of POST, before `BootNext` is read.
    EFI_STATUS(EFIAPI* Boot)();
};
static_assert(offsetof(RemoteBootOptionsProtocol, IsConsoleRedirected) == 7 * sizeof(void*) &&
              offsetof(RemoteBootOptionsProtocol, Boot) == 11 * sizeof(void*));

struct [[gnu::packed]] BootCondition {
    UINT8 Kind;
    UINT8 Reserved[6];
    UINT16 Command;
};
static_assert(offsetof(BootCondition, Command) == 7);

constexpr UINT8 BOOT_CONDITION_REMOTE = 0x16;
constexpr UINT16 BOOT_COMMAND_NONE = 0x20;

struct BootConditionQueryProtocol {
    static constexpr EFI_GUID Guid = "45DE9920-CD54-446A-A03C-22E6FBB451E4"_guid;

    void* Reserved[3];
    EFI_STATUS(EFIAPI* GetCondition)(BootConditionQueryProtocol* self, const BootCondition** condition);
};
static_assert(offsetof(BootConditionQueryProtocol, GetCondition) == 3 * sizeof(void*));

// Installed for good, without an interface, once the driver has looked at WantsSetup.
inline constexpr EFI_GUID RemoteSetupSignalGuid = "F42F3752-012E-4812-99E6-49F943048454"_guid;
