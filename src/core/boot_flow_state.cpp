#include "core/boot_flow_state.h"

#include "core/debug.h"
#include "core/own_variable.h"

#include <optional>

namespace {

bool gTpmBootFlowServed = false;

// A request that the driver made but could not store, because someone else holds the name or the store refused it.
// It steers this boot as a stored one would, and goes with the reset.
std::optional<BootFlow> gUnstoredRequest;

BootFlow RequestIn(const Result<Buffer<>>& value) {
    if (!value || value->size() != sizeof(BootFlow)) {
        return BOOT_FLOW_NORMAL;
    }
    return ByteReader{*value}.Read<BootFlow>().value_or(BOOT_FLOW_NORMAL);
}

} // namespace

BootFlow ReadStoredBootFlow() {
    return gUnstoredRequest ? *gUnstoredRequest : RequestIn(TakeOwnVariable(BOOT_FLOW_VARIABLE));
}

void StoreBootFlow(BootFlow request) {
    Ignore(RemoveForeignCopy(BOOT_FLOW_VARIABLE));
    const EFI_STATUS status = WriteVariable(BOOT_FLOW_VARIABLE.Name, BOOT_FLOW_VARIABLE.Guid,
                                            BOOT_FLOW_VARIABLE.Attributes.Attributes, BytesOf(request));
    if (IsError(status)) {
        DebugPrint(DEBUG_WARN, "BootFlow cannot be written (%r), so the request %x lasts for this boot alone\n", status,
                   request);
        gUnstoredRequest = request;
    } else {
        gUnstoredRequest.reset();
    }
}

BootFlow ReadTpmBootFlow() {
    if (gTpmBootFlowServed) {
        return BOOT_FLOW_NORMAL;
    }
    UINT32 attributes = 0;
    const auto stored = ReadOwnVariable(TPM_BOOT_FLOW_VARIABLE, &attributes);
    if (stored.Status() == EFI_SECURITY_VIOLATION) {
        DebugPrint(DEBUG_WARN, "TPMBootFlow is not the board's, so it is no request\n");
    }
    const BootFlow request = RequestIn(stored);
    if (request == BOOT_FLOW_NORMAL || (attributes & EFI_VARIABLE_NON_VOLATILE) == 0) {
        return request;
    }
    // A copy that outlasts resets would steer every boot, and one that ends in a reset would reset it for ever. This
    // one is served only once it has become a copy that the next reset takes away.
    if (const EFI_STATUS status = DeleteVariable(TPM_BOOT_FLOW_VARIABLE.Name, TPM_BOOT_FLOW_VARIABLE.Guid);
        IsError(status)) {
        DebugPrint(DEBUG_WARN, "TPMBootFlow %x cannot be deleted (%r), so it is not served\n", request, status);
        return BOOT_FLOW_NORMAL;
    }
    Ignore(WriteVariable(TPM_BOOT_FLOW_VARIABLE.Name, TPM_BOOT_FLOW_VARIABLE.Guid,
                         TPM_BOOT_FLOW_VARIABLE.Attributes.Attributes, BytesOf(request)));
    return request;
}

void EndTpmBootFlow() {
    gTpmBootFlowServed = true;
}

void ConsumeBootFlowRequest(BootFlow request) {
    if (ReadTpmBootFlow() == request) {
        Ignore(DeleteVariable(TPM_BOOT_FLOW_VARIABLE.Name, TPM_BOOT_FLOW_VARIABLE.Guid));
    }
    if (ReadStoredBootFlow() == request) {
        gUnstoredRequest.reset();
        Ignore(DeleteVariable(BOOT_FLOW_VARIABLE.Name, BOOT_FLOW_VARIABLE.Guid));
    }
}
