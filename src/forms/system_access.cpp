#include "forms/system_access.h"

#include "core/debug.h"
#include "core/own_variable.h"
#include "forms/password_record.h"
#include "uefi/variable.h"

namespace {

constexpr UINT8 USER_LEVEL = 1;
constexpr UINT8 ADMINISTRATOR_LEVEL = 0;

// The firmware's own copy of one byte; any other is no level.
Result<UINT8> StoredLevel() {
    return ReadFirmwareVariable<UINT8>(SYSTEM_ACCESS_VARIABLE.Name, SYSTEM_ACCESS_VARIABLE.Guid,
                                       SYSTEM_ACCESS_VARIABLE.Attributes);
}

EFI_STATUS Publish(SystemAccessLevel level) {
    // A copy that is not the firmware's would refuse its write, and other drivers could take it for the level.
    Ignore(RemoveForeignCopy(SYSTEM_ACCESS_VARIABLE));
    const UINT8 published = level == SYSTEM_ACCESS_USER ? USER_LEVEL : ADMINISTRATOR_LEVEL;
    const EFI_STATUS status = WriteVariable(SYSTEM_ACCESS_VARIABLE.Name, SYSTEM_ACCESS_VARIABLE.Guid,
                                            SYSTEM_ACCESS_VARIABLE.Attributes.Attributes, BytesOf(published));
    if (!IsError(status)) {
        return EFI_SUCCESS;
    }
    // Once it is locked, it may say so already.
    const auto stored = StoredLevel();
    return stored && *stored == published ? EFI_SUCCESS : status;
}

} // namespace

SystemAccessLevel gSystemAccessLevel = SYSTEM_ACCESS_NONE;

void SetSystemAccess(SystemAccessLevel level) {
    gSystemAccessLevel = level;
    if (level == SYSTEM_ACCESS_NONE) {
        return;
    }
    if (const EFI_STATUS status = Publish(level); IsError(status)) {
        DebugPrint(DEBUG_WARN, "SystemAccess cannot be written (%r): other drivers see the user level\n", status);
    }
}

void PublishAccessBeforeLock() {
    if (gSystemAccessLevel == SYSTEM_ACCESS_NONE) {
        Ignore(Publish(GetInstalledPasswords().Administrator ? SYSTEM_ACCESS_USER : SYSTEM_ACCESS_ADMIN));
    }
}

bool IsUserLevelPublished() {
    if (gSystemAccessLevel != SYSTEM_ACCESS_NONE) {
        return gSystemAccessLevel == SYSTEM_ACCESS_USER;
    }
    return StoredLevel().value_or(USER_LEVEL) == USER_LEVEL;
}

bool IsAccessLevelVariable(StringView name, const EFI_GUID& guid) {
    return name == SYSTEM_ACCESS_VARIABLE.Name && guid == SYSTEM_ACCESS_VARIABLE.Guid;
}

Result<Buffer<>> AccessLevelValue() {
    const UINT8 level = IsUserLevelPublished() ? USER_LEVEL : ADMINISTRATOR_LEVEL;
    return Buffer<>::CopyOf(BytesOf(level));
}
