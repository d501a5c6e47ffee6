// The store of every driver's forms, strings and fonts.
#pragma once

#include "uefi/standard_protocols/hii_package.h"
#include "uefi/status.h"

constexpr UINTN EFI_HII_DATABASE_NOTIFY_NEW_PACK = 1;
constexpr UINTN EFI_HII_DATABASE_NOTIFY_REMOVE_PACK = 2;
constexpr UINTN EFI_HII_DATABASE_NOTIFY_EXPORT_PACK = 4;
constexpr UINTN EFI_HII_DATABASE_NOTIFY_ADD_PACK = 8;

using EFI_HII_DATABASE_NOTIFY = EFI_STATUS(EFIAPI*)(UINT8 packageType, const EFI_GUID* packageGuid,
                                                    const EFI_HII_PACKAGE_HEADER* package, EFI_HII_HANDLE handle,
                                                    UINTN notifyType);

struct EFI_HII_DATABASE_PROTOCOL {
    static constexpr EFI_GUID Guid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;

    EFI_STATUS(EFIAPI* NewPackageList)(EFI_HII_DATABASE_PROTOCOL* self, const EFI_HII_PACKAGE_LIST_HEADER* list,
                                       EFI_HANDLE driver, EFI_HII_HANDLE* handle);
    EFI_STATUS(EFIAPI* RemovePackageList)(EFI_HII_DATABASE_PROTOCOL* self, EFI_HII_HANDLE handle);
    EFI_STATUS(EFIAPI* UpdatePackageList)(EFI_HII_DATABASE_PROTOCOL* self, EFI_HII_HANDLE handle,
                                          const EFI_HII_PACKAGE_LIST_HEADER* list);
    EFI_STATUS(EFIAPI* ListPackageLists)(EFI_HII_DATABASE_PROTOCOL* self, UINT8 packageType,
                                         const EFI_GUID* packageGuid, UINTN* bufferSize, EFI_HII_HANDLE* handles);
    EFI_STATUS(EFIAPI* ExportPackageLists)(EFI_HII_DATABASE_PROTOCOL* self, EFI_HII_HANDLE handle, UINTN* bufferSize,
                                           EFI_HII_PACKAGE_LIST_HEADER* buffer);
    EFI_STATUS(EFIAPI* RegisterPackageNotify)(EFI_HII_DATABASE_PROTOCOL* self, UINT8 packageType,
                                              const EFI_GUID* packageGuid, EFI_HII_DATABASE_NOTIFY notify,
                                              UINTN notifyType, EFI_HANDLE* notifyHandle);
    EFI_STATUS(EFIAPI* UnregisterPackageNotify)(EFI_HII_DATABASE_PROTOCOL* self, EFI_HANDLE notifyHandle);
    void* FindKeyboardLayouts;
    void* GetKeyboardLayout;
    void* SetKeyboardLayout;
    EFI_STATUS(EFIAPI* GetPackageListHandle)(EFI_HII_DATABASE_PROTOCOL* self, EFI_HII_HANDLE handle,
                                             EFI_HANDLE* driver);
};
