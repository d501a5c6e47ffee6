#include "board/remote_boot.h"

#include "core/post_state.h"
#include "protocols/browser_variables.h"
#include "protocols/remote_boot.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

bool HasRemoteBootCommand() {
    auto* query = FindProtocol<BootConditionQueryProtocol>();
    const BootCondition* condition = nullptr;
    return query != nullptr && !IsError(query->GetCondition(query, &condition)) && condition != nullptr &&
           condition->Kind == BOOT_CONDITION_REMOTE && condition->Command != BOOT_COMMAND_NONE;
}

} // namespace

void SetBootManagerForRemoteBoot() {
    auto* remote = FindProtocol<RemoteBootOptionsProtocol>();
    if (remote != nullptr && remote->IsBootRedirected() != 0) {
        Ignore(WriteVariable(u"BootManager", BootManagerGuid, VARIABLE_BS, BytesOf(UINT16{0xFFFF})));
    }
}

bool CheckRemoteSetupRequest() {
    if (auto* remote = FindProtocol<RemoteBootOptionsProtocol>()) {
        if (remote->WantsSetup() != 0) {
            RequestSetup();
        }
        EFI_HANDLE handle = nullptr;
        Ignore(InstallProtocol(handle, RemoteSetupSignalGuid, nullptr));
    }
    return false;
}

void CheckRemoteBootState() {
    auto* remote = FindProtocol<RemoteBootOptionsProtocol>();
    if (remote != nullptr &&
        (remote->IsBootRedirected() != 0 || remote->IsRemoteControlled() != 0 || HasRemoteBootCommand())) {
        Ignore(remote->Boot());
    }
}
