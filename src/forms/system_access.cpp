#include "forms/system_access.h"

#include "core/debug.h"
#include "protocols/browser_variables.h"
#include "uefi/variable.h"

namespace {

constexpr StringView SYSTEM_ACCESS_NAME = u"SystemAccess";
constexpr UINT8 USER_LEVEL = 1;
constexpr UINT8 ADMINISTRATOR_LEVEL = 0;

// A copy that lasts across resets, or that the operating system can see, was not written here: it would refuse the
// firmware's own write, and readers could take it for the level.
void DeleteForeignCopy() {
    UINT32 attributes = 0;
    if (GetVariableAlloc(SYSTEM_ACCESS_NAME, SystemAccessGuid, &attributes) && attributes != VARIABLE_BS) {
        DebugPrint(DEBUG_WARN, "SystemAccess with attributes %x is not the firmware's, and is deleted\n", attributes);
        Ignore(DeleteVariable(SYSTEM_ACCESS_NAME, SystemAccessGuid));
    }
}

} // namespace

SystemAccessLevel gSystemAccessLevel = SYSTEM_ACCESS_NONE;

void SetSystemAccess(SystemAccessLevel level) {
    gSystemAccessLevel = level;
    if (level == SYSTEM_ACCESS_NONE) {
        return;
    }
    DeleteForeignCopy();
    const UINT8 published = level == SYSTEM_ACCESS_USER ? USER_LEVEL : ADMINISTRATOR_LEVEL;
    if (const EFI_STATUS status = WriteVariable(SYSTEM_ACCESS_NAME, SystemAccessGuid, VARIABLE_BS, BytesOf(published));
        IsError(status)) {
        DebugPrint(DEBUG_WARN, "SystemAccess cannot be written (%r), so the user level applies\n", status);
        gSystemAccessLevel = SYSTEM_ACCESS_USER;
    }
}

bool IsUserLevelPublished() {
    return ReadFirmwareVariable<UINT8>(SYSTEM_ACCESS_NAME, SystemAccessGuid).value_or(USER_LEVEL) == USER_LEVEL;
}
