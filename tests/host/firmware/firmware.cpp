#include "tests/host/firmware/firmware.h"

#include "tests/host/firmware/service_tables.h"
#include "tests/host/firmware/unicode_collation.h"
#include "uefi/variable.h"

namespace host {
namespace {

Firmware* gCurrent;

EFI_STATUS EFIAPI RecordStatusCode(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value, UINT32 /*instance*/,
                                   const EFI_GUID* /*caller*/, const void* /*data*/) {
    gCurrent->StatusCodes.push_back({type, value});
    return EFI_SUCCESS;
}

} // namespace

Firmware::Firmware()
    : BootServices{MakeBootServices()}, RuntimeServices{MakeRuntimeServices()},
      SystemTable{.Hdr = {.HeaderSize = sizeof(SystemTable)},
                  .FirmwareVendor = u"Host",
                  .RuntimeServices = &RuntimeServices,
                  .BootServices = &BootServices},
      StatusCodeSink{RecordStatusCode}, Collation{MakeUnicodeCollation()} {
    if (std::exchange(gCurrent, this) != nullptr) {
        Fatal("there is one firmware at a time");
    }
    Events.OnTimePassed = [this] {
        Script.Play();
        Cpu.OnTimePassed();
    };
    EFI_HANDLE services = Handles.Install(Hii.Protocol);
    Handles.Install(HiiStrings.Protocol, services);
    Handles.Install(HiiFont.Protocol, services);
    Handles.Install(Routing.Protocol, services);
    Handles.Install(Log.Protocol, services);
    Handles.Install(StatusCodeSink, services);
    Handles.Install(Collation, services);
    Handles.Install(Variables.Policy.Protocol, services);
    Variables.SetValue(u"PlatformLang", EFI_GLOBAL_VARIABLE, "en-US");
    ConnectConsoles();
    InitializeTables(Images.AddResident(Volume.Handle, Path{}.Add(FirmwareFileNode{DRIVER_FILE}), &SystemTable),
                     &SystemTable);
}

Firmware::~Firmware() {
    gCurrent = nullptr;
}

Firmware& Firmware::Current() {
    if (gCurrent == nullptr) {
        Fatal("a service was called, and there is no firmware");
    }
    return *gCurrent;
}

void Firmware::ConnectConsoles() {
    Handles.Install(Display.Protocol, Handles.InstallPath(Path::Pci(2)));
    EFI_HANDLE console = Handles.Install(ConsoleControl.Protocol);
    SystemTable.ConsoleOutHandle = console;
    SystemTable.ConOut = &Console.Protocol;
    Handles.Install(Console.Protocol, console);
    SystemTable.ConsoleInHandle = console;
    SystemTable.ConIn = &Keyboard.Simple;
    Keyboard.Install(Handles, console);
}

void Firmware::DisconnectConsoles() {
    for (EFI_HANDLE card : Handles.HandlesWith(Display.Protocol.Guid)) {
        Handles.Remove(EFI_DEVICE_PATH_PROTOCOL::Guid, card);
    }
    for (const EFI_GUID& guid : {Display.Protocol.Guid, ConsoleControl.Protocol.Guid, Console.Protocol.Guid,
                                 Keyboard.Simple.Guid, Keyboard.Ex.Guid, Keyboard.Extended.Guid}) {
        Handles.Remove(guid);
    }
    SystemTable.ConsoleOutHandle = SystemTable.ConsoleInHandle = nullptr;
    SystemTable.ConOut = nullptr;
    SystemTable.ConIn = nullptr;
}

EFI_STATUS Firmware::InstallConfigurationTable(const EFI_GUID* guid, void* table) {
    const auto removed =
        std::erase_if(ConfigurationTables, [&](const auto& entry) { return entry.VendorGuid == *guid; });
    if (table != nullptr) {
        ConfigurationTables.push_back({*guid, table});
    }
    SystemTable.ConfigurationTable = ConfigurationTables.data();
    SystemTable.NumberOfTableEntries = ConfigurationTables.size();
    return table != nullptr || removed != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

} // namespace host

// In the firmware build this comes from the pool, so here it fails when the pool is told to.
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return host::gCurrent != nullptr && IsError(host::gCurrent->Pool.Allocations.Next()) ? nullptr : operator new(size);
}
