// The HII database: package lists, and the notifications of their changes.
#pragma once

#include "tests/host/firmware/fault.h"
#include "tests/host/firmware/string_table.h"
#include "uefi/standard_protocols/hii_database.h"

namespace host {

// Whole packages, each with its header, as one list.
ByteVector MakePackageList(const std::vector<ByteVector>& packages, const EFI_GUID& guid = {});

class HiiDatabase {
public:
    HiiDatabase();

    // For tests: NewPackageList and UpdatePackageList, notifications included. They must succeed.
    EFI_HII_HANDLE Add(Bytes packageList, EFI_HANDLE driver = nullptr);
    void Update(EFI_HII_HANDLE handle, Bytes packageList);
    EFI_STATUS RemovePackageList(EFI_HII_HANDLE handle);

    // Null when there is no such list. An export holds the string packages as they were added, not as they are now.
    StringTable* Strings(EFI_HII_HANDLE handle);
    UINTN ListCount() const { return Lists.size(); }
    UINTN ListenerCount() const { return Listeners.size(); }

    Interface<EFI_HII_DATABASE_PROTOCOL> Protocol;
    Fault Additions{EFI_OUT_OF_RESOURCES};
    Fault Exports{EFI_DEVICE_ERROR};

private:
    struct PackageList {
        EFI_GUID Guid;
        EFI_HANDLE Driver;
        std::vector<ByteVector> Packages;
        StringTable Strings;
    };

    struct Listener {
        UINT8 PackageType;
        UINTN Change;
        EFI_HII_DATABASE_NOTIFY Notify;
    };

    EFI_STATUS NewPackageList(const EFI_HII_PACKAGE_LIST_HEADER* list, EFI_HANDLE driver, EFI_HII_HANDLE* handle);
    EFI_STATUS UpdatePackageList(EFI_HII_HANDLE handle, const EFI_HII_PACKAGE_LIST_HEADER* list);
    EFI_STATUS ListPackageLists(UINT8 type, const EFI_GUID* guid, UINTN* size, EFI_HII_HANDLE* handles);
    EFI_STATUS ExportPackageLists(EFI_HII_HANDLE handle, UINTN* size, EFI_HII_PACKAGE_LIST_HEADER* buffer);
    EFI_STATUS RegisterPackageNotify(UINT8 type, const EFI_GUID* guid, EFI_HII_DATABASE_NOTIFY notify, UINTN change,
                                     EFI_HANDLE* registration);
    EFI_STATUS UnregisterPackageNotify(EFI_HANDLE registration);
    EFI_STATUS GetPackageListHandle(EFI_HII_HANDLE handle, EFI_HANDLE* driver);

    EFI_STATUS Insert(EFI_HII_HANDLE handle, const std::vector<ByteVector>& packages, UINTN change);
    void Withdraw(EFI_HII_HANDLE handle, UINT8 type);
    void Announce(EFI_HII_HANDLE handle, const ByteVector& package, UINTN change);
    void* NewId() { return reinterpret_cast<void*>(LastId += 8); }

    std::map<EFI_HII_HANDLE, PackageList> Lists;
    std::map<EFI_HANDLE, Listener> Listeners;
    UINTN LastId = 0xB0000000;
};

} // namespace host
