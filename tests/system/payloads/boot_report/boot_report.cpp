// Stands in for an operating system: reports BootCurrent and counts its starts in the variable BootReportCount.

#include "protocols/boot_flow.h"
#include "tests/system/payloads/payload.h"
#include "uefi/variable.h"

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    constexpr EFI_GUID VENDOR = "C1D9E7A4-52B6-4F38-9A0C-6E4B8D2F7153"_guid;

    InitializeTables(imageHandle, systemTable);
    const UINT32 count = ReadVariable<UINT32>(u"BootReportCount", VENDOR).value_or(0) + 1;
    TRY(WriteVariable(u"BootReportCount", VENDOR, VARIABLE_NV_BS_RT, BytesOf(count)));
    if (const auto current = ReadVariable<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE)) {
        const bool fromMenu = ReadVariable<UINT32>(u"BbsPopupCalled", BbsPopupCalledGuid).value_or(0) == 0x55AA55AA;
        Report(u"booted as Boot%04X, start %d%s", *current, count, fromMenu ? u", from the menu" : u"");
    } else {
        Report(u"booted without BootCurrent, start %d", count);
    }
    Linger();
}
