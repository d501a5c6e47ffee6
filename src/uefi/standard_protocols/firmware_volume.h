// The files of a firmware volume, and their sections. To read one, use uefi/firmware_file.h.
#pragma once

#include "uefi/status.h"

constexpr UINT8 EFI_FV_FILETYPE_ALL = 0x00;
constexpr UINT8 EFI_FV_FILETYPE_RAW = 0x01;
constexpr UINT8 EFI_FV_FILETYPE_FREEFORM = 0x02;
constexpr UINT8 EFI_FV_FILETYPE_DRIVER = 0x07;
constexpr UINT8 EFI_FV_FILETYPE_APPLICATION = 0x09;
constexpr UINT8 EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE = 0x0B;

constexpr UINT8 EFI_SECTION_ALL = 0x00;
constexpr UINT8 EFI_SECTION_COMPRESSION = 0x01;
constexpr UINT8 EFI_SECTION_GUID_DEFINED = 0x02;
constexpr UINT8 EFI_SECTION_PE32 = 0x10;
constexpr UINT8 EFI_SECTION_DXE_DEPEX = 0x13;
constexpr UINT8 EFI_SECTION_USER_INTERFACE = 0x15;
constexpr UINT8 EFI_SECTION_FIRMWARE_VOLUME_IMAGE = 0x17;
constexpr UINT8 EFI_SECTION_FREEFORM_SUBTYPE_GUID = 0x18;
constexpr UINT8 EFI_SECTION_RAW = 0x19;

struct EFI_FIRMWARE_VOLUME2_PROTOCOL {
    static constexpr EFI_GUID Guid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;

    EFI_STATUS(EFIAPI* GetVolumeAttributes)(EFI_FIRMWARE_VOLUME2_PROTOCOL* self, UINT64* attributes);
    EFI_STATUS(EFIAPI* SetVolumeAttributes)(EFI_FIRMWARE_VOLUME2_PROTOCOL* self, UINT64* attributes);
    EFI_STATUS(EFIAPI* ReadFile)(EFI_FIRMWARE_VOLUME2_PROTOCOL* self, const EFI_GUID* name, void** buffer, UINTN* size,
                                 UINT8* type, UINT32* attributes, UINT32* authenticationStatus);
    EFI_STATUS(EFIAPI* ReadSection)(EFI_FIRMWARE_VOLUME2_PROTOCOL* self, const EFI_GUID* name, UINT8 type,
                                    UINTN instance, void** buffer, UINTN* size, UINT32* authenticationStatus);
    void* WriteFile;
    EFI_STATUS(EFIAPI* GetNextFile)(EFI_FIRMWARE_VOLUME2_PROTOCOL* self, void* key, UINT8* type, EFI_GUID* name,
                                    UINT32* attributes, UINTN* size);
    UINT32 KeySize;
    EFI_HANDLE ParentHandle;
    void* GetInfo;
    void* SetInfo;
};
