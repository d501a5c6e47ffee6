// Variables that only the firmware writes. The operating system can make only copies with runtime access, code before
// it may leave one that lasts across resets, and anyone may make one with an authenticated-write bit that only the
// holder of its key can delete: such a copy would refuse the firmware's own write, and a reader could take it for the
// firmware's value. docs/porting.md lists these variables for the board.
#pragma once

#include "protocols/boot_flow.h"
#include "protocols/browser_variables.h"
#include "uefi/variable.h"

struct FirmwareOnlyVariable {
    StringView Name;
    EFI_GUID Guid;
    FirmwareAttributes Attributes;
};

// A request for this POST, from the driver and the board's drivers.
inline constexpr FirmwareOnlyVariable BOOT_FLOW_VARIABLE{u"BootFlow", BootFlowGuid, {VARIABLE_BS}};
// A request from the board's own code, which may keep it for the next boot.
inline constexpr FirmwareOnlyVariable TPM_BOOT_FLOW_VARIABLE{
    u"TPMBootFlow", TpmBootFlowGuid, {VARIABLE_BS, VARIABLE_NV_BS}};
// The access level that the password gave.
inline constexpr FirmwareOnlyVariable SYSTEM_ACCESS_VARIABLE{u"SystemAccess", SystemAccessGuid, {VARIABLE_BS}};
// The USB devices that stand in for the administrator's password, from the board's own code.
inline constexpr FirmwareOnlyVariable USB_KEY_LIST_VARIABLE{u"TVK_USBKEY_NAME", BoardVariableGuid, {VARIABLE_NV_BS}};

inline constexpr FirmwareOnlyVariable FIRMWARE_ONLY_VARIABLES[] = {
    BOOT_FLOW_VARIABLE,
    TPM_BOOT_FLOW_VARIABLE,
    SYSTEM_ACCESS_VARIABLE,
    USB_KEY_LIST_VARIABLE,
};

// The firmware's own copy; EFI_SECURITY_VIOLATION for a copy with other attributes, which is left where it is.
Result<Buffer<>> ReadOwnVariable(const FirmwareOnlyVariable& variable, UINT32* attributes = nullptr);

// The firmware's own copy. Any other is deleted, with a warning, and counts as absent (EFI_NOT_FOUND).
Result<Buffer<>> TakeOwnVariable(const FirmwareOnlyVariable& variable);

// Deletes a copy that is not the firmware's. False when such a copy is there and cannot be deleted, as one that only
// its signer may delete: the name then stays someone else's until that copy goes.
bool RemoveForeignCopy(const FirmwareOnlyVariable& variable);
