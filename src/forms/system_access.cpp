#include "forms/system_access.h"

#include "protocols/browser_variables.h"
#include "uefi/variable.h"

SystemAccessLevel gSystemAccessLevel = SYSTEM_ACCESS_NONE;

void SetSystemAccess(SystemAccessLevel level) {
    gSystemAccessLevel = level;
    if (level != SYSTEM_ACCESS_NONE) {
        const UINT8 isUser = level == SYSTEM_ACCESS_USER ? 1 : 0;
        Ignore(WriteVariable(u"SystemAccess", SystemAccessGuid, VARIABLE_BS, BytesOf(isUser)));
    }
}
