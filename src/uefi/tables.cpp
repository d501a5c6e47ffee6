#include "uefi/tables.h"

#include "uefi/result.h"

EFI_HANDLE gImageHandle;
EFI_SYSTEM_TABLE* gST;
EFI_BOOT_SERVICES* gBS;
EFI_RUNTIME_SERVICES* gRT;
EFI_DXE_SERVICES* gDS;
const void* gHobList;

void InitializeTables(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    gImageHandle = imageHandle;
    gST = systemTable;
    gBS = systemTable->BootServices;
    gRT = systemTable->RuntimeServices;
    gDS = static_cast<EFI_DXE_SERVICES*>(GetConfigurationTable(EFI_DXE_SERVICES::Guid));
    ReloadHobList();
}

void ReloadHobList() {
    gHobList = GetConfigurationTable(EFI_HOB_LIST_GUID);
}

void* GetConfigurationTable(const EFI_GUID& guid) {
    for (const auto& entry : std::span{gST->ConfigurationTable, gST->NumberOfTableEntries}) {
        if (entry.VendorGuid == guid) {
            return entry.VendorTable;
        }
    }
    return nullptr;
}

void UpdateSystemTableChecksum() {
    UINT32 checksum = gST->Hdr.CRC32 = 0;
    Ignore(gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &checksum));
    gST->Hdr.CRC32 = checksum;
}
