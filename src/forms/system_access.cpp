#include "forms/system_access.h"

#include "core/debug.h"
#include "core/own_variable.h"
#include "forms/password_record.h"
#include "protocols/browser_variables.h"
#include "uefi/variable.h"

namespace {

constexpr StringView SYSTEM_ACCESS_NAME = u"SystemAccess";
constexpr UINT8 USER_LEVEL = 1;
constexpr UINT8 ADMINISTRATOR_LEVEL = 0;

EFI_STATUS Publish(SystemAccessLevel level) {
    // A copy that is not the firmware's would refuse its write, and readers could take it for the level.
    Ignore(ReadOwnVariable(SYSTEM_ACCESS_NAME, SystemAccessGuid));
    const UINT8 published = level == SYSTEM_ACCESS_USER ? USER_LEVEL : ADMINISTRATOR_LEVEL;
    const EFI_STATUS status = WriteVariable(SYSTEM_ACCESS_NAME, SystemAccessGuid, VARIABLE_BS, BytesOf(published));
    if (!IsError(status)) {
        return EFI_SUCCESS;
    }
    // Once it is locked, it may say so already.
    const auto stored = ReadFirmwareVariable<UINT8>(SYSTEM_ACCESS_NAME, SystemAccessGuid);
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
        DebugPrint(DEBUG_WARN, "SystemAccess cannot be written (%r), so the user level applies\n", status);
        gSystemAccessLevel = SYSTEM_ACCESS_USER;
    }
}

void PublishAccessBeforeLock() {
    if (gSystemAccessLevel == SYSTEM_ACCESS_NONE) {
        Ignore(Publish(GetInstalledPasswords().Administrator ? SYSTEM_ACCESS_USER : SYSTEM_ACCESS_ADMIN));
    }
}

bool IsUserLevelPublished() {
    return ReadFirmwareVariable<UINT8>(SYSTEM_ACCESS_NAME, SystemAccessGuid).value_or(USER_LEVEL) == USER_LEVEL;
}
