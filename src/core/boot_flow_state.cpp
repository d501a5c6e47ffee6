#include "core/boot_flow_state.h"

#include "uefi/variable.h"

BootFlow ReadStoredBootFlow() {
    return ReadVariable<BootFlow>(u"BootFlow", BootFlowGuid).value_or(BOOT_FLOW_NORMAL);
}

void StoreBootFlow(BootFlow request) {
    Ignore(WriteVariable(u"BootFlow", BootFlowGuid, VARIABLE_BS, BytesOf(request)));
}
