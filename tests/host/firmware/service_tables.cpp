/*
 * Fills the boot and runtime service tables with plain functions that the code under test can call
 * through them. Most entries come from Forward, which looks up the current Firmware on each call
 * and passes the arguments to one of its parts. Answer serves entries that have only a fixed
 * status. The functions written out by hand cover variable arguments, work on plain memory, and
 * calls that do not fit the Forward pattern.
 */
#include "tests/host/firmware/service_tables.h"

#include "tests/host/firmware/crc32.h"
#include "tests/host/firmware/firmware.h"

namespace host {
namespace {

// The types of these two are deduced from the table member that they are stored in.
template <auto Service, auto Member, typename Return, typename... Arguments>
Return EFIAPI Forward(Arguments... arguments) {
    // Service selects the part of Firmware and Member the method on it, so the GetTime entry
    // becomes Current().Clock.GetTime(time, capabilities). Both are template arguments, which
    // makes each pair a function of its own and leaves no context to be passed through the table.
    return (Firmware::Current().*Service.*Member)(arguments...);
}

// For services without a fake behind them. The arguments are ignored, so output parameters stay as
// the caller left them, even when the status is EFI_SUCCESS.
template <EFI_STATUS Status, typename... Arguments>
EFI_STATUS EFIAPI Answer(Arguments... /*arguments*/) {
    return Status;
}

using ProtocolList = std::vector<std::pair<const EFI_GUID*, void*>>;

// Reads pairs of GUID and interface up to a null GUID, which the caller must supply as the end
// mark. A null interface does not end the list. The pairs are collected first because both users
// go over them more than once.
ProtocolList ReadProtocolList(__builtin_ms_va_list arguments) {
    ProtocolList protocols;
    while (const auto* guid = __builtin_va_arg(arguments, const EFI_GUID*)) {
        protocols.emplace_back(guid, __builtin_va_arg(arguments, void*));
    }
    return protocols;
}

// All or none, and no listener runs before all are there.
EFI_STATUS EFIAPI InstallMultipleProtocolInterfaces(EFI_HANDLE* handle, ...) {
    // EFIAPI functions follow the Microsoft calling convention, so their variable arguments need
    // this list type instead of the host's own va_list.
    __builtin_ms_va_list arguments;
    __builtin_ms_va_start(arguments, handle);
    const ProtocolList protocols = ReadProtocolList(arguments);
    __builtin_ms_va_end(arguments);

    Firmware& firmware = Firmware::Current();
    // Notifications wait until RestoreTPL, which comes after any rollback, so no listener sees an
    // installation that is later undone.
    const EFI_TPL level = firmware.Events.RaiseTPL(TPL_HIGH_LEVEL);
    // May be null, which asks for a new handle. The first installation then fills in *handle, and
    // the later ones add to that same handle.
    EFI_HANDLE original = *handle;
    EFI_STATUS status = EFI_SUCCESS;
    for (UINTN index = 0; index < protocols.size() && !IsError(status); ++index) {
        const auto [guid, interface] = protocols[index];
        status = firmware.Handles.InstallProtocolInterface(handle, guid, EFI_NATIVE_INTERFACE, interface);
        if (IsError(status)) {
            // With a failure at index 2, this removes entries 0 and 1. It needs the handle that
            // they were installed on, so *handle is put back only afterwards.
            for (const auto& installed : std::span{protocols}.first(index)) {
                firmware.Handles.Remove(*installed.first, *handle);
            }
            *handle = original;
        }
    }
    firmware.Events.RestoreTPL(level);
    return status;
}

EFI_STATUS EFIAPI UninstallMultipleProtocolInterfaces(EFI_HANDLE handle, ...) {
    __builtin_ms_va_list arguments;
    __builtin_ms_va_start(arguments, handle);
    const ProtocolList protocols = ReadProtocolList(arguments);
    __builtin_ms_va_end(arguments);

    HandleDatabase& handles = Firmware::Current().Handles;
    // Every pair is checked before any is removed, so one missing protocol or different interface
    // pointer leaves the handle as it was.
    for (const auto& [guid, interface] : protocols) {
        void* installed = nullptr;
        if (IsError(handles.HandleProtocol(handle, guid, &installed)) || installed != interface) {
            return EFI_INVALID_PARAMETER;
        }
    }
    for (const auto& [guid, interface] : protocols) {
        handles.Remove(*guid, handle);
    }
    return EFI_SUCCESS;
}

// Written out because this is a method of Firmware itself, while Forward calls methods of its
// parts.
EFI_STATUS EFIAPI InstallConfigurationTable(const EFI_GUID* guid, void* table) {
    return Firmware::Current().InstallConfigurationTable(guid, table);
}

// The sum is complete before it is stored, so `crc` may point into the data, as it does for a
// table that holds its own checksum.
EFI_STATUS EFIAPI CalculateCrc32(const void* data, UINTN size, UINT32* crc) {
    if (data == nullptr || size == 0 || crc == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    *crc = Crc32({static_cast<const UINT8*>(data), size});
    return EFI_SUCCESS;
}

void EFIAPI CopyMem(void* target, const void* source, UINTN size) {
    // Not memcpy, because CopyMem has to support overlapping buffers.
    std::memmove(target, source, size);
}

// The size comes before the value here, the other way round from memset.
void EFIAPI SetMem(void* buffer, UINTN size, UINT8 value) {
    std::memset(buffer, value, size);
}

void EFIAPI ResetSystem(EFI_RESET_TYPE type, EFI_STATUS /*status*/, UINTN /*size*/, const void* /*data*/) {
    // Recorded first, since Stop does not return. Stop also requires that the call comes from code
    // started through Cpu, and ends in Fatal otherwise.
    Firmware::Current().LastReset = type;
    Firmware::Current().Cpu.Stop(RunState::Reset);
}

} // namespace

// The entries must keep the order of the structure's members, as C++ demands of designated
// initializers. Members without an entry are zero, and so are the header fields other than
// HeaderSize. An entry with Answer<EFI_SUCCESS> reports success but does nothing:
// ConnectController, for one, starts no driver.
EFI_BOOT_SERVICES MakeBootServices() {
    return {
        .Hdr = {.HeaderSize = sizeof(EFI_BOOT_SERVICES)},
        .RaiseTPL = Forward<&Firmware::Events, &EventScheduler::RaiseTPL>,
        .RestoreTPL = Forward<&Firmware::Events, &EventScheduler::RestoreTPL>,
        .AllocatePages = Forward<&Firmware::Pool, &MemoryPool::AllocatePages>,
        .FreePages = Forward<&Firmware::Pool, &MemoryPool::FreePages>,
        .GetMemoryMap = Answer<EFI_UNSUPPORTED>,
        .AllocatePool = Forward<&Firmware::Pool, &MemoryPool::AllocatePool>,
        .FreePool = Forward<&Firmware::Pool, &MemoryPool::FreePool>,
        .CreateEvent = Forward<&Firmware::Events, &EventScheduler::CreateEvent>,
        .SetTimer = Forward<&Firmware::Events, &EventScheduler::SetTimer>,
        .WaitForEvent = Forward<&Firmware::Events, &EventScheduler::WaitForEvent>,
        .SignalEvent = Forward<&Firmware::Events, &EventScheduler::SignalEvent>,
        .CloseEvent = Forward<&Firmware::Events, &EventScheduler::CloseEvent>,
        .CheckEvent = Forward<&Firmware::Events, &EventScheduler::CheckEvent>,
        .InstallProtocolInterface = Forward<&Firmware::Handles, &HandleDatabase::InstallProtocolInterface>,
        .ReinstallProtocolInterface = Forward<&Firmware::Handles, &HandleDatabase::ReinstallProtocolInterface>,
        .UninstallProtocolInterface = Forward<&Firmware::Handles, &HandleDatabase::UninstallProtocolInterface>,
        .HandleProtocol = Forward<&Firmware::Handles, &HandleDatabase::HandleProtocol>,
        .RegisterProtocolNotify = Forward<&Firmware::Handles, &HandleDatabase::RegisterProtocolNotify>,
        .LocateHandle = Forward<&Firmware::Handles, &HandleDatabase::LocateHandle>,
        .LocateDevicePath = Forward<&Firmware::Handles, &HandleDatabase::LocateDevicePath>,
        .InstallConfigurationTable = InstallConfigurationTable,
        .LoadImage = Forward<&Firmware::Images, &ImageLoader::LoadImage>,
        .StartImage = Forward<&Firmware::Images, &ImageLoader::StartImage>,
        .Exit = Answer<EFI_UNSUPPORTED>,
        .UnloadImage = Forward<&Firmware::Images, &ImageLoader::UnloadImage>,
        .ExitBootServices = Answer<EFI_UNSUPPORTED>,
        .GetNextMonotonicCount = Answer<EFI_UNSUPPORTED>,
        .Stall = Forward<&Firmware::Events, &EventScheduler::Stall>,
        .SetWatchdogTimer = Answer<EFI_SUCCESS>,
        .ConnectController = Answer<EFI_SUCCESS>,
        .DisconnectController = Answer<EFI_SUCCESS>,
        .OpenProtocol = Forward<&Firmware::Handles, &HandleDatabase::OpenProtocol>,
        .CloseProtocol = Forward<&Firmware::Handles, &HandleDatabase::CloseProtocol>,
        .OpenProtocolInformation = Forward<&Firmware::Handles, &HandleDatabase::OpenProtocolInformation>,
        .ProtocolsPerHandle = Forward<&Firmware::Handles, &HandleDatabase::ProtocolsPerHandle>,
        .LocateHandleBuffer = Forward<&Firmware::Handles, &HandleDatabase::LocateHandleBuffer>,
        .LocateProtocol = Forward<&Firmware::Handles, &HandleDatabase::LocateProtocol>,
        .InstallMultipleProtocolInterfaces = InstallMultipleProtocolInterfaces,
        .UninstallMultipleProtocolInterfaces = UninstallMultipleProtocolInterfaces,
        .CalculateCrc32 = CalculateCrc32,
        .CopyMem = CopyMem,
        .SetMem = SetMem,
        .CreateEventEx = Forward<&Firmware::Events, &EventScheduler::CreateEventEx>,
    };
}

// Here too, members without an entry are null, so a new service needs a line before code under
// test can call it.
EFI_RUNTIME_SERVICES MakeRuntimeServices() {
    return {
        .Hdr = {.HeaderSize = sizeof(EFI_RUNTIME_SERVICES)},
        .GetTime = Forward<&Firmware::Clock, &RealTimeClock::GetTime>,
        .SetTime = Forward<&Firmware::Clock, &RealTimeClock::SetTime>,
        .GetWakeupTime = Forward<&Firmware::Clock, &RealTimeClock::GetWakeupTime>,
        .SetWakeupTime = Forward<&Firmware::Clock, &RealTimeClock::SetWakeupTime>,
        .GetVariable = Forward<&Firmware::Variables, &VariableStore::GetVariable>,
        .GetNextVariableName = Forward<&Firmware::Variables, &VariableStore::GetNextVariableName>,
        .SetVariable = Forward<&Firmware::Variables, &VariableStore::SetVariable>,
        .GetNextHighMonotonicCount = Answer<EFI_UNSUPPORTED>,
        .ResetSystem = ResetSystem,
        .QueryVariableInfo = Forward<&Firmware::Variables, &VariableStore::QueryVariableInfo>,
    };
}

} // namespace host
