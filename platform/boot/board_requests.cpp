#include "platform/boot/board_requests.h"

#include "platform/board/settings.h"
#include "protocols/boot_flow.h"
#include "protocols/browser_variables.h"
#include "uefi/variable.h"

EFI_STATUS WriteBoardRequests() {
    // Made anew at every boot, so it lasts for this one alone.
    if (const auto request = static_cast<UINT32>(BoardNumber("tpm_boot_flow", 0)); request != 0) {
        TRY(WriteVariable(u"TPMBootFlow", TpmBootFlowGuid, VARIABLE_BS, BytesOf(request)));
    }
    // The list stays until the board changes it; that it is kept from the operating system is what makes it the
    // board's.
    if (const auto keys = BoardBytes("usb_keys")) {
        TRY(WriteVariable(u"TVK_USBKEY_NAME", BoardVariableGuid, VARIABLE_NV_BS, ElementBytes(*keys)));
    }
    return EFI_SUCCESS;
}
