/*
 * Keeps one Entry for each pair of handle and protocol, sorted by a Serial that grows with every
 * installation or reinstallation. A handle has no record of its own: it exists while some entry
 * carries it. Both ways of installing meet in Add, which stores the entry and then signals the
 * Listeners through Announce. Lookups go through FindEntry, where a null handle means any, or
 * through NextArrival, which moves a listener's LastSeen forward and so uses up what it returns.
 */
#include "tests/host/firmware/handle_database.h"

#include "uefi/standard_protocols/device_path.h"

#include <algorithm>

namespace host {
namespace {

template <typename T>
EFI_STATUS ReturnArray(const std::vector<T>& items, T** array, UINTN* count) {
    *array = static_cast<T*>(PoolCopy(ElementBytes(items)));
    *count = *array != nullptr ? items.size() : 0;
    return *array != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

} // namespace

// Returns a view into the caller's path, not a copy. The path must have an end node, since nothing
// else ends the walk normally.
Bytes NodesOf(const EFI_DEVICE_PATH_PROTOCOL* path) {
    const auto* start = reinterpret_cast<const UINT8*>(path);
    UINTN size = 0;
    while ((path->Type & END_DEVICE_PATH_TYPE) != END_DEVICE_PATH_TYPE) {
        // The length is little-endian: the bytes 0x0C, 0x01 make 0x010C, or 268. A length of 0
        // would keep the walk on the same node forever.
        const UINTN length = path->Length[0] | path->Length[1] << 8;
        if (length < sizeof(*path)) {
            Fatal("a device path with a node shorter than its header reached the firmware");
        }
        size += length;
        path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(start + size);
    }
    return {start, size};
}

EFI_STATUS HandleDatabase::InstallProtocolInterface(EFI_HANDLE* handle, const EFI_GUID* guid,
                                                    EFI_INTERFACE_TYPE /*type*/, void* interface) {
    if (handle == nullptr || guid == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Installations.Next());
    return Add(*handle, *guid, interface);
}

EFI_STATUS HandleDatabase::ReinstallProtocolInterface(EFI_HANDLE handle, const EFI_GUID* guid, void* before,
                                                      void* after) {
    // Exists goes first because FindEntry takes a null handle for any handle, while no entry
    // carries null.
    Entry* entry = Exists(handle) ? FindEntry(*guid, handle) : nullptr;
    if (entry == nullptr || entry->Interface != before) {
        return EFI_NOT_FOUND;
    }
    entry->Interface = after;
    // The new serial makes this an arrival for those who poll with a registration. Sorting then
    // restores the order of Entries: with serials 1, 2, 3, reinstalling the second gives 1, 3, 4.
    entry->Serial = ++LastSerial;
    std::ranges::sort(Entries, {}, &Entry::Serial);
    Announce(*guid);
    return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::UninstallProtocolInterface(EFI_HANDLE handle, const EFI_GUID* guid, void* interface) {
    if (!Exists(handle) || guid == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    const Entry* entry = FindEntry(*guid, handle);
    if (entry == nullptr || entry->Interface != interface) {
        return EFI_NOT_FOUND;
    }
    // The GUID is copied because the caller's pointer may lead into the very entry being erased;
    // ProtocolsPerHandle hands out such pointers.
    Remove(EFI_GUID{*guid}, handle);
    return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::HandleProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface) {
    return OpenProtocol(handle, guid, interface, nullptr, nullptr, EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL);
}

// The registration is the address of an element of Listeners. It stays valid because a deque does
// not move its elements when it grows at the end, and nothing erases them. LastSeen starts at 0,
// so protocols installed earlier also count as arrivals.
EFI_STATUS HandleDatabase::RegisterProtocolNotify(const EFI_GUID* guid, EFI_EVENT event, void** registration) {
    if (guid == nullptr || event == nullptr || registration == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Registrations.Next());
    *registration = &Listeners.emplace_back(*guid, event);
    return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::LocateHandle(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key, UINTN* size,
                                        EFI_HANDLE* handles) {
    // Checked before the search, because NextArrival would mark the arrival as seen and a second
    // call with a larger buffer would miss it.
    if (type == ByRegisterNotify && *size < sizeof(EFI_HANDLE)) {
        *size = sizeof(EFI_HANDLE);
        return EFI_BUFFER_TOO_SMALL;
    }
    const auto found = Search(type, guid, key);
    return found.empty() ? EFI_NOT_FOUND : CopyOut(ElementBytes(found), size, handles);
}

EFI_STATUS HandleDatabase::LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key,
                                              UINTN* count, EFI_HANDLE** handles) {
    *count = 0;
    *handles = nullptr;
    const auto found = Search(type, guid, key);
    return found.empty() ? EFI_NOT_FOUND : ReturnArray(found, handles, count);
}

EFI_STATUS HandleDatabase::LocateProtocol(const EFI_GUID* guid, void* registration, void** interface) {
    const Entry* entry = registration != nullptr ? NextArrival(registration) : FindEntry(*guid, nullptr);
    *interface = entry != nullptr ? entry->Interface : nullptr;
    return entry != nullptr ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS HandleDatabase::LocateDevicePath(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path,
                                            EFI_HANDLE* device) {
    if (path == nullptr || *path == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    const Bytes wanted = NodesOf(*path);
    std::optional<UINTN> longest;
    for (EFI_HANDLE handle : HandlesWith(*guid)) {
        const auto* own = Find<EFI_DEVICE_PATH_PROTOCOL>(handle);
        if (own == nullptr) {
            continue;
        }
        // An empty optional compares less than any size, so the first match is taken. If paths of
        // 12 and 22 bytes both begin a wanted path of 30, the longer wins and *path moves on by
        // 22, to the 8 bytes left before the end node.
        if (const Bytes nodes = NodesOf(own); std::ranges::starts_with(wanted, nodes) && nodes.size() > longest) {
            longest = nodes.size();
            *device = handle;
        }
    }
    if (!longest) {
        return EFI_NOT_FOUND;
    }
    *path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(wanted.data() + *longest);
    return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::OpenProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface, EFI_HANDLE agent,
                                        EFI_HANDLE controller, UINT32 attributes) {
    const bool onlyTests = attributes == EFI_OPEN_PROTOCOL_TEST_PROTOCOL;
    if (!Exists(handle) || guid == nullptr || (interface == nullptr && !onlyTests)) {
        return EFI_INVALID_PARAMETER;
    }
    Entry* entry = FindEntry(*guid, handle);
    if (!onlyTests) {
        *interface = entry != nullptr ? entry->Interface : nullptr;
    }
    if (entry == nullptr) {
        return EFI_UNSUPPORTED;
    }
    // A second opening by driver is refused, with a status that tells the same agent from another.
    // Otherwise, repeating an opening with the same agent, controller and attributes only raises
    // OpenCount.
    for (auto& opener : entry->Openers) {
        if ((opener.Attributes & attributes & EFI_OPEN_PROTOCOL_BY_DRIVER) != 0) {
            return opener.AgentHandle == agent ? EFI_ALREADY_STARTED : EFI_ACCESS_DENIED;
        }
        if (opener.AgentHandle == agent && opener.ControllerHandle == controller && opener.Attributes == attributes) {
            ++opener.OpenCount;
            return EFI_SUCCESS;
        }
    }
    if (agent != nullptr && !onlyTests) {
        entry->Openers.push_back({agent, controller, attributes, 1});
    }
    return EFI_SUCCESS;
}

// Drops the agent's records for this controller whatever their attributes or OpenCount, so one
// close ends several openings.
EFI_STATUS HandleDatabase::CloseProtocol(EFI_HANDLE handle, const EFI_GUID* guid, EFI_HANDLE agent,
                                         EFI_HANDLE controller) {
    Entry* entry = Exists(handle) ? FindEntry(*guid, handle) : nullptr;
    const auto same = [&](const auto& opener) {
        return opener.AgentHandle == agent && opener.ControllerHandle == controller;
    };
    return entry != nullptr && std::erase_if(entry->Openers, same) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS HandleDatabase::OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                                                   EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, UINTN* count) {
    const Entry* entry = Exists(handle) ? FindEntry(*guid, handle) : nullptr;
    return entry != nullptr ? ReturnArray(entry->Openers, entries, count) : EFI_NOT_FOUND;
}

EFI_STATUS HandleDatabase::ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** protocols, UINTN* count) {
    std::vector<EFI_GUID*> guids;
    for (const auto& entry : Entries) {
        if (entry->Handle == handle) {
            // Points into the entry, which is allocated on its own, so the pointer holds while
            // Entries grows or is sorted, until the protocol is removed.
            guids.push_back(&entry->Guid);
        }
    }
    return guids.empty() ? EFI_INVALID_PARAMETER : ReturnArray(guids, protocols, count);
}

EFI_HANDLE HandleDatabase::Install(const EFI_GUID& guid, void* interface, EFI_HANDLE handle) {
    if (IsError(Add(handle, guid, interface))) {
        Fatal("installing a protocol twice, or on a handle that does not exist");
    }
    return handle;
}

// The entry stores a bare pointer, so Paths keeps the copy as long as the database lives, even
// after Remove. The bytes must include the end node, which NodesOf looks for.
EFI_HANDLE HandleDatabase::InstallPath(Bytes path, EFI_HANDLE handle) {
    return Install(EFI_DEVICE_PATH_PROTOCOL::Guid, Paths.emplace_back(ToVector(path)).data(), handle);
}

void HandleDatabase::Remove(const EFI_GUID& guid, EFI_HANDLE handle) {
    std::erase_if(Entries, [&](const auto& entry) {
        return entry->Guid == guid && (handle == nullptr || entry->Handle == handle);
    });
}

std::vector<EFI_HANDLE> HandleDatabase::HandlesWith(const EFI_GUID& guid) const {
    std::vector<EFI_HANDLE> handles;
    for (const auto& entry : Entries) {
        if (entry->Guid == guid) {
            handles.push_back(entry->Handle);
        }
    }
    return handles;
}

void HandleDatabase::Watch(const EFI_GUID& guid, std::function<void()> notify) {
    Listeners.emplace_back(guid, Events.CreateListener(std::move(notify)));
}

// New handles count up from 0xA0000001, and no number is used again. A given handle must already
// carry some protocol, but not this one, so HandlesWith lists no handle twice. The entry is stored
// before the announcement so that listeners can find it.
EFI_STATUS HandleDatabase::Add(EFI_HANDLE& handle, const EFI_GUID& guid, void* interface) {
    if (handle == nullptr) {
        handle = reinterpret_cast<EFI_HANDLE>(++LastHandle);
    } else if (!Exists(handle) || FindEntry(guid, handle) != nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    Entries.push_back(std::make_unique<Entry>(handle, guid, interface, ++LastSerial));
    Announce(guid);
    return EFI_SUCCESS;
}

bool HandleDatabase::Exists(EFI_HANDLE handle) const {
    return std::ranges::contains(Entries, handle, &Entry::Handle);
}

HandleDatabase::Entry* HandleDatabase::FindEntry(const EFI_GUID& guid, EFI_HANDLE handle) {
    for (const auto& entry : Entries) {
        if ((handle == nullptr || entry->Handle == handle) && entry->Guid == guid) {
            return entry.get();
        }
    }
    return nullptr;
}

// With matching entries of serials 3 and 7 and LastSeen at 0, successive calls return 3, then 7,
// then nullptr. Entries must be sorted by serial: meeting 7 first would hide 3 for good.
HandleDatabase::Entry* HandleDatabase::NextArrival(void* registration) {
    auto& listener = *static_cast<Registration*>(registration);
    for (const auto& entry : Entries) {
        if (entry->Guid == listener.Guid && entry->Serial > listener.LastSeen) {
            listener.LastSeen = entry->Serial;
            return entry.get();
        }
    }
    return nullptr;
}

// ByRegisterNotify yields at most one handle and marks its arrival as seen. Any type but the two
// tested lists every handle once, however many protocols it has.
std::vector<EFI_HANDLE> HandleDatabase::Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key) {
    if (type == ByProtocol) {
        return HandlesWith(*guid);
    }
    if (type == ByRegisterNotify) {
        const Entry* entry = NextArrival(key);
        return entry != nullptr ? std::vector{entry->Handle} : std::vector<EFI_HANDLE>{};
    }
    std::vector<EFI_HANDLE> handles;
    for (const auto& entry : Entries) {
        if (!std::ranges::contains(handles, entry->Handle)) {
            handles.push_back(entry->Handle);
        }
    }
    return handles;
}

void HandleDatabase::Announce(EFI_GUID guid) {
    // No listener runs before all have been told.
    const EFI_TPL level = Events.RaiseTPL(TPL_HIGH_LEVEL);
    for (const Registration& listener : Listeners) {
        // A registration can outlive its event, as nothing takes it off the list.
        if (listener.Guid == guid && Events.IsOpen(listener.Event)) {
            Ignore(Events.SignalEvent(listener.Event));
        }
    }
    // Listeners can run from here on and may change Entries, so a caller of Announce must not use
    // its entry afterwards.
    Events.RestoreTPL(level);
}

} // namespace host
