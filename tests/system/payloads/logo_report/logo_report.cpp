// Stands in for an operating system that looks for the boot logo: reports BootCurrent, SystemAccess and the bytes of
// the boot graphics table.

#include "protocols/browser_variables.h"
#include "tests/system/payloads/payload.h"
#include "uefi/standard_protocols/acpi_table.h"
#include "uefi/variable.h"

namespace {

constexpr EFI_GUID ACPI_ROOT_POINTER = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr UINTN ROOT_POINTER_SIZE = 36;
constexpr UINTN EXTENDED_TABLE_OFFSET = 24;

Bytes TableAt(UINT64 address) {
    return {reinterpret_cast<const UINT8*>(address), reinterpret_cast<EFI_ACPI_DESCRIPTION_HEADER*>(address)->Length};
}

EFI_STATUS ReportLogoTables(const void* rootPointer) {
    const ByteReader root{{static_cast<const UINT8*>(rootPointer), ROOT_POINTER_SIZE}};
    ByteReader list{TableAt(TRY(root.ReadAt<UINT64>(EXTENDED_TABLE_OFFSET)))};
    TRY(list.Skip(sizeof(EFI_ACPI_DESCRIPTION_HEADER)));
    while (const auto address = list.U64()) {
        if (const Bytes table = TableAt(*address); std::ranges::starts_with(table, std::string_view{"BGRT"})) {
            String digits;
            for (const UINT8 byte : table) {
                digits += Format(u"%02x", byte);
            }
            Report(u"table %s", digits);
        }
    }
    return EFI_SUCCESS;
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    for (const auto& entry : std::span{gST->ConfigurationTable, gST->NumberOfTableEntries}) {
        if (entry.VendorGuid == ACPI_ROOT_POINTER) {
            TRY(ReportLogoTables(entry.VendorTable));
        }
    }
    const auto access = GetVariableAlloc(u"SystemAccess", SystemAccessGuid);
    Report(u"booted as Boot%04X with access %d", TRY(ReadVariable<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE)),
           access ? (*access)[0] : -1);
    Linger();
}
