#include "uefi/protocol.h"

#include "uefi/memory.h"

namespace {

std::vector<EFI_HANDLE> FindHandles(EFI_LOCATE_SEARCH_TYPE search, const EFI_GUID* guid) {
    UINTN count = 0;
    EFI_HANDLE* handles = nullptr;
    if (IsError(gBS->LocateHandleBuffer(search, guid, nullptr, &count, &handles))) {
        return {};
    }
    const auto owned = Buffer<EFI_HANDLE>::Adopt(handles, count);
    return {owned.begin(), owned.end()};
}

} // namespace

Result<void*> LocateProtocol(const EFI_GUID& guid) {
    void* interface = nullptr;
    TRY(gBS->LocateProtocol(&guid, nullptr, &interface));
    return interface != nullptr ? Result<void*>{interface} : EFI_NOT_FOUND;
}

Result<void*> HandleProtocol(EFI_HANDLE handle, const EFI_GUID& guid) {
    void* interface = nullptr;
    TRY(gBS->HandleProtocol(handle, &guid, &interface));
    return interface != nullptr ? Result<void*>{interface} : EFI_UNSUPPORTED;
}

std::vector<EFI_HANDLE> HandlesWith(const EFI_GUID& guid) {
    return FindHandles(ByProtocol, &guid);
}

std::vector<EFI_HANDLE> EveryHandle() {
    return FindHandles(AllHandles, nullptr);
}

EFI_STATUS InstallProtocol(EFI_HANDLE& handle, const EFI_GUID& guid, void* interface) {
    return gBS->InstallProtocolInterface(&handle, &guid, EFI_NATIVE_INTERFACE, interface);
}

void SignalGuidNotify(const EFI_GUID& guid) {
    EFI_HANDLE handle = nullptr;
    if (!IsError(InstallProtocol(handle, guid, nullptr))) {
        Ignore(gBS->UninstallProtocolInterface(handle, &guid, nullptr));
    }
}
