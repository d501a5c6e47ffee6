// Finding and installing protocols by their type. A protocol's struct carries its GUID as the static member Guid.
#pragma once

#include "uefi/result.h"
#include "uefi/tables.h"

#include <vector>

// These give nullptr when the protocol is missing.
void* LocateProtocol(const EFI_GUID& guid);
void* HandleProtocol(EFI_HANDLE handle, const EFI_GUID& guid);

template <typename Protocol>
Protocol* LocateProtocol() {
    return static_cast<Protocol*>(LocateProtocol(Protocol::Guid));
}

template <typename Protocol>
Protocol* HandleProtocol(EFI_HANDLE handle) {
    return static_cast<Protocol*>(HandleProtocol(handle, Protocol::Guid));
}

// For a protocol that stays once it is installed: it is looked for until it is found, and then remembered.
template <typename Protocol>
Protocol* LocateOnce() {
    static Protocol* found = nullptr;
    if (found == nullptr) {
        found = LocateProtocol<Protocol>();
    }
    return found;
}

// For a caller that only asks whether there is one, and goes on without it: nullptr when the protocol is missing.
template <typename Protocol>
Protocol* FindProtocol() {
    return LocateProtocol<Protocol>();
}

template <typename Protocol>
Protocol* FindProtocol(EFI_HANDLE handle) {
    return HandleProtocol<Protocol>(handle);
}

template <typename Protocol>
Protocol* FindOnce() {
    return LocateOnce<Protocol>();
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
