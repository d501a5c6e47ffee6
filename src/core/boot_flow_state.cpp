#include "core/boot_flow_state.h"

#include "core/debug.h"
#include "core/own_variable.h"

namespace {

constexpr StringView BOOT_FLOW_NAME = u"BootFlow";
constexpr StringView TPM_BOOT_FLOW_NAME = u"TPMBootFlow";

bool gTpmBootFlowServed = false;

} // namespace

BootFlow ReadStoredBootFlow() {
    const auto stored = ReadOwnVariable(BOOT_FLOW_NAME, BootFlowGuid);
    if (!stored) {
        return BOOT_FLOW_NORMAL;
    }
    return stored->size() == sizeof(BootFlow) ? ByteReader{*stored}.Read<BootFlow>().value_or(BOOT_FLOW_NORMAL)
                                              : BOOT_FLOW_NORMAL;
}

void StoreBootFlow(BootFlow request) {
    Ignore(ReadOwnVariable(BOOT_FLOW_NAME, BootFlowGuid));
    Ignore(WriteVariable(BOOT_FLOW_NAME, BootFlowGuid, VARIABLE_BS, BytesOf(request)));
}

BootFlow ReadTpmBootFlow() {
    if (gTpmBootFlowServed) {
        return BOOT_FLOW_NORMAL;
    }
    UINT32 attributes = 0;
    const auto request = ReadFirmwareVariable<BootFlow>(TPM_BOOT_FLOW_NAME, TpmBootFlowGuid, &attributes);
    if (request.Status() == EFI_SECURITY_VIOLATION) {
        DebugPrint(DEBUG_WARN, "TPMBootFlow has runtime access, so it is no request of the board's\n");
    }
    if (!request) {
        return BOOT_FLOW_NORMAL;
    }
    // A copy that outlasts resets would steer every boot. This one serves it, and the request ends with the boot.
    if ((attributes & EFI_VARIABLE_NON_VOLATILE) != 0 &&
        !IsError(DeleteVariable(TPM_BOOT_FLOW_NAME, TpmBootFlowGuid))) {
        Ignore(WriteVariable(TPM_BOOT_FLOW_NAME, TpmBootFlowGuid, VARIABLE_BS, BytesOf(*request)));
    }
    return *request;
}

void EndTpmBootFlow() {
    gTpmBootFlowServed = true;
}

void ConsumeBootFlowRequest(BootFlow request) {
    if (ReadTpmBootFlow() == request) {
        Ignore(DeleteVariable(TPM_BOOT_FLOW_NAME, TpmBootFlowGuid));
    }
    if (ReadStoredBootFlow() == request) {
        Ignore(DeleteVariable(BOOT_FLOW_NAME, BootFlowGuid));
    }
}
