// Handles, their protocols, who has them open, and the notifications of their arrival.
#pragma once

#include "tests/host/firmware/event_scheduler.h"
#include "tests/host/firmware/interface.h"

#include <deque>

namespace host {

class HandleDatabase {
public:
    explicit HandleDatabase(EventScheduler& events) : Events{events} {}

    EFI_STATUS InstallProtocolInterface(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE type,
                                        void* interface);
    EFI_STATUS ReinstallProtocolInterface(EFI_HANDLE handle, const EFI_GUID* guid, void* before, void* after);
    EFI_STATUS UninstallProtocolInterface(EFI_HANDLE handle, const EFI_GUID* guid, void* interface);
    EFI_STATUS HandleProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface);
    EFI_STATUS RegisterProtocolNotify(const EFI_GUID* guid, EFI_EVENT event, void** registration);
    EFI_STATUS LocateHandle(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key, UINTN* size,
                            EFI_HANDLE* handles);
    EFI_STATUS LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key, UINTN* count,
                                  EFI_HANDLE** handles);
    EFI_STATUS LocateProtocol(const EFI_GUID* guid, void* registration, void** interface);
    EFI_STATUS LocateDevicePath(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path, EFI_HANDLE* device);
    EFI_STATUS OpenProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface, EFI_HANDLE agent,
                            EFI_HANDLE controller, UINT32 attributes);
    EFI_STATUS CloseProtocol(EFI_HANDLE handle, const EFI_GUID* guid, EFI_HANDLE agent, EFI_HANDLE controller);
    EFI_STATUS OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                                       EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, UINTN* count);
    EFI_STATUS ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** protocols, UINTN* count);

    // For fakes and tests; no fault touches these. A null handle asks for a new one.
    EFI_HANDLE Install(const EFI_GUID& guid, void* interface, EFI_HANDLE handle = nullptr);
    template <typename Protocol>
    EFI_HANDLE Install(Protocol& protocol, EFI_HANDLE handle = nullptr) {
        return Install(Protocol::Guid, &protocol, handle);
    }
    // Gives the handle a copy of a whole device path.
    EFI_HANDLE InstallPath(Bytes path, EFI_HANDLE handle = nullptr);
    // From one handle, or from all.
    void Remove(const EFI_GUID& guid, EFI_HANDLE handle = nullptr);
    // On one handle, or the first anywhere; nullptr when there is none.
    template <typename Protocol>
    Protocol* Find(EFI_HANDLE handle = nullptr) {
        const Entry* entry = FindEntry(Protocol::Guid, handle);
        return entry != nullptr ? static_cast<Protocol*>(entry->Interface) : nullptr;
    }
    std::vector<EFI_HANDLE> HandlesWith(const EFI_GUID& guid) const;
    // Calls `notify` whenever the protocol is installed, which is also how the driver's signals are sent.
    void Watch(const EFI_GUID& guid, std::function<void()> notify);
    UINTN InstalledProtocols() const { return Entries.size(); }

    Fault Installations{EFI_OUT_OF_RESOURCES};
    Fault Registrations{EFI_OUT_OF_RESOURCES};

private:
    struct Entry {
        EFI_HANDLE Handle;
        EFI_GUID Guid;
        void* Interface;
        UINTN Serial;
        std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> Openers;
    };

    struct Registration {
        EFI_GUID Guid;
        EFI_EVENT Event;
        UINTN LastSeen = 0;
    };

    EFI_STATUS Add(EFI_HANDLE& handle, const EFI_GUID& guid, void* interface);
    bool Exists(EFI_HANDLE handle) const;
    Entry* FindEntry(const EFI_GUID& guid, EFI_HANDLE handle);
    Entry* NextArrival(void* registration);
    std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key);
    void Announce(EFI_GUID guid);

    EventScheduler& Events;
    // In the order of their arrival.
    std::vector<std::unique_ptr<Entry>> Entries;
    std::deque<Registration> Listeners;
    std::deque<ByteVector> Paths;
    UINTN LastHandle = 0xA0000000;
    UINTN LastSerial = 0;
};

// The nodes of a device path before its first end node.
Bytes NodesOf(const EFI_DEVICE_PATH_PROTOCOL* path);

} // namespace host
