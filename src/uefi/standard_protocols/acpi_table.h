// Adding tables to those that the operating system will find.
#pragma once

#include "uefi/status.h"

#pragma pack(push, 1)
struct EFI_ACPI_DESCRIPTION_HEADER {
    UINT32 Signature;
    UINT32 Length;
    UINT8 Revision;
    UINT8 Checksum;
    CHAR8 OemId[6];
    CHAR8 OemTableId[8];
    UINT32 OemRevision;
    UINT32 CreatorId;
    UINT32 CreatorRevision;
};
#pragma pack(pop)
static_assert(sizeof(EFI_ACPI_DESCRIPTION_HEADER) == 36);

struct EFI_ACPI_TABLE_PROTOCOL {
    static constexpr EFI_GUID Guid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

    EFI_STATUS(EFIAPI* InstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* self, const void* table, UINTN size, UINTN* key);
    EFI_STATUS(EFIAPI* UninstallAcpiTable)(EFI_ACPI_TABLE_PROTOCOL* self, UINTN key);
};
