// Finding and installing protocols by their type. A protocol's struct carries its GUID as the static member Guid.
#pragma once

#include "uefi/result.h"
#include "uefi/tables.h"

#include <vector>

// A lookup answers the interface or the firmware's own status that says why there is none: EFI_NOT_FOUND from
// LocateProtocol, EFI_UNSUPPORTED from HandleProtocol for a handle without it. A protocol installed with no interface,
// as a notification signal is, counts as missing and gets the same answer.
Result<void*> LocateProtocol(const EFI_GUID& guid);
Result<void*> HandleProtocol(EFI_HANDLE handle, const EFI_GUID& guid);

template <typename Protocol>
Result<Protocol*> LocateProtocol() {
    return static_cast<Protocol*>(TRY(LocateProtocol(Protocol::Guid)));
}

template <typename Protocol>
Result<Protocol*> HandleProtocol(EFI_HANDLE handle) {
    return static_cast<Protocol*>(TRY(HandleProtocol(handle, Protocol::Guid)));
}

// For a protocol that stays once it is installed: it is looked for until it is found, and then remembered.
template <typename Protocol>
Result<Protocol*> LocateOnce() {
    static Protocol* found = nullptr;
    if (found == nullptr) {
        found = TRY(LocateProtocol<Protocol>());
    }
    return found;
}

// For a caller that only asks whether there is one, and goes on without it: the same lookups, giving nullptr when
// the protocol is missing.
template <typename Protocol>
Protocol* FindProtocol() {
    return LocateProtocol<Protocol>().value_or(nullptr);
}

template <typename Protocol>
Protocol* FindProtocol(EFI_HANDLE handle) {
    return HandleProtocol<Protocol>(handle).value_or(nullptr);
}

template <typename Protocol>
Protocol* FindOnce() {
    return LocateOnce<Protocol>().value_or(nullptr);
}

// In the firmware's order.
std::vector<EFI_HANDLE> HandlesWith(const EFI_GUID& guid);
std::vector<EFI_HANDLE> EveryHandle();

template <typename Protocol>
std::vector<EFI_HANDLE> HandlesWith() {
    return HandlesWith(Protocol::Guid);
}

// A `handle` of nullptr receives a new one.
EFI_STATUS InstallProtocol(EFI_HANDLE& handle, const EFI_GUID& guid, void* interface);

template <typename Protocol>
EFI_STATUS InstallProtocol(EFI_HANDLE& handle, Protocol& protocol) {
    return InstallProtocol(handle, Protocol::Guid, &protocol);
}

template <typename Protocol>
EFI_STATUS InstallOnNewHandle(Protocol& protocol) {
    EFI_HANDLE handle = nullptr;
    return InstallProtocol(handle, protocol);
}

template <typename Protocol>
EFI_STATUS UninstallProtocol(EFI_HANDLE handle, Protocol& protocol) {
    return gBS->UninstallProtocolInterface(handle, &Protocol::Guid, &protocol);
}

// Fires every protocol notification registered for `guid`, and leaves nothing installed.
void SignalGuidNotify(const EFI_GUID& guid);
