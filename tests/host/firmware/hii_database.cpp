/*
 * Stores each package list under a handle as separate packages, cut apart by SplitPackages on the
 * way in and joined again by MakePackageList on export. New lists and updates end in Insert,
 * removals and updates use Withdraw, and both call the matching listeners through Announce, in the
 * middle of the change. String packages also fill the list's StringTable, which has to follow the
 * stored packages. Add and Update take the same path as the protocol's callers, but call Fatal on
 * an error.
 */
#include "tests/host/firmware/hii_database.h"

#include "uefi/byte_reader.h"

#include <algorithm>

namespace host {
namespace {

// The package must hold at least a header, which SplitPackages ensures for those it returns.
UINT8 TypeOf(const ByteVector& package) {
    return ByteReader{package}.Peek<EFI_HII_PACKAGE_HEADER>()->Type();
}

Result<std::vector<ByteVector>> SplitPackages(const EFI_HII_PACKAGE_LIST_HEADER* list) {
    if (list == nullptr) {
        return EFI_INVALID_PARAMETER;
    }
    EFI_HII_PACKAGE_LIST_HEADER listHeader;
    // The header is copied out in case the caller's list is not aligned for it. The reader then
    // ends at PackageLength, so a package that reaches past it, or a missing end package, is an
    // error.
    std::memcpy(&listHeader, static_cast<const void*>(list), sizeof(listHeader));
    ByteReader reader{{reinterpret_cast<const UINT8*>(list), listHeader.PackageLength}};
    TRY(reader.Skip(sizeof(listHeader)));
    std::vector<ByteVector> packages;
    for (;;) {
        const auto header = TRY(reader.Peek<EFI_HII_PACKAGE_HEADER>());
        if (header.Type() == EFI_HII_PACKAGE_END) {
            return packages;
        }
        // A length of 0 would leave the reader on the same package forever.
        if (header.Length() < sizeof(header)) {
            return EFI_INVALID_PARAMETER;
        }
        packages.push_back(ToVector(TRY(reader.Take(header.Length()))));
    }
}

const EFI_HII_PACKAGE_LIST_HEADER* HeaderOf(Bytes packageList) {
    return reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(packageList.data());
}

} // namespace

ByteVector MakePackageList(const std::vector<ByteVector>& packages, const EFI_GUID& guid) {
    ByteVector body;
    for (const ByteVector& package : packages) {
        Append(body, package);
    }
    Append(body, MakePackage(EFI_HII_PACKAGE_END, {}));
    // The length counts the list header and the end package too: packages of 30 and 10 bytes give
    // 20 + 30 + 10 + 4 = 64.
    const auto length = static_cast<UINT32>(sizeof(EFI_HII_PACKAGE_LIST_HEADER) + body.size());
    ByteVector list = ToVector(BytesOf(EFI_HII_PACKAGE_LIST_HEADER{guid, length}));
    Append(list, body);
    return list;
}

HiiDatabase::HiiDatabase()
    : Protocol{this,
               {.NewPackageList = Bind<&HiiDatabase::NewPackageList>::Call,
                .RemovePackageList = Bind<&HiiDatabase::RemovePackageList>::Call,
                .UpdatePackageList = Bind<&HiiDatabase::UpdatePackageList>::Call,
                .ListPackageLists = Bind<&HiiDatabase::ListPackageLists>::Call,
                .ExportPackageLists = Bind<&HiiDatabase::ExportPackageLists>::Call,
                .RegisterPackageNotify = Bind<&HiiDatabase::RegisterPackageNotify>::Call,
                .UnregisterPackageNotify = Bind<&HiiDatabase::UnregisterPackageNotify>::Call,
                .GetPackageListHandle = Bind<&HiiDatabase::GetPackageListHandle>::Call}} {}

EFI_HII_HANDLE HiiDatabase::Add(Bytes packageList, EFI_HANDLE driver) {
    EFI_HII_HANDLE handle = nullptr;
    if (IsError(NewPackageList(HeaderOf(packageList), driver, &handle))) {
        Fatal("the HII database refuses the package list");
    }
    return handle;
}

void HiiDatabase::Update(EFI_HII_HANDLE handle, Bytes packageList) {
    if (IsError(UpdatePackageList(handle, HeaderOf(packageList)))) {
        Fatal("the HII database refuses the update");
    }
}

StringTable* HiiDatabase::Strings(EFI_HII_HANDLE handle) {
    // Indexing Lists with an unknown handle would create an empty list, hence the test first.
    return Lists.contains(handle) ? &Lists[handle].Strings : nullptr;
}

EFI_STATUS HiiDatabase::NewPackageList(const EFI_HII_PACKAGE_LIST_HEADER* list, EFI_HANDLE driver,
                                       EFI_HII_HANDLE* handle) {
    TRY(Additions.Next());
    // Split before anything is stored, so that a malformed list leaves nothing behind.
    const auto packages = TRY(SplitPackages(list));
    EFI_HII_HANDLE added = NewId();
    Lists[added].Driver = driver;
    std::memcpy(&Lists[added].Guid, static_cast<const void*>(list), sizeof(EFI_GUID));
    // The list is already in Lists, because the listeners called by Insert receive its handle and
    // may look it up.
    TRY(Insert(added, packages, EFI_HII_DATABASE_NOTIFY_NEW_PACK));
    *handle = added;
    return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::RemovePackageList(EFI_HII_HANDLE handle) {
    if (!Lists.contains(handle)) {
        return EFI_NOT_FOUND;
    }
    // Each round takes out all packages of the first one's type: forms, strings, forms is empty
    // after two rounds. The list itself goes last, as listeners are still told its handle.
    while (!Lists[handle].Packages.empty()) {
        Withdraw(handle, TypeOf(Lists[handle].Packages.front()));
    }
    Lists.erase(handle);
    return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::UpdatePackageList(EFI_HII_HANDLE handle, const EFI_HII_PACKAGE_LIST_HEADER* list) {
    if (!Lists.contains(handle)) {
        return EFI_NOT_FOUND;
    }
    const auto packages = TRY(SplitPackages(list));
    // Types that the new list does not mention stay as they are: an update with only strings keeps
    // the forms. All withdrawals come before Insert; otherwise the second of two new packages of
    // one type would remove the first.
    for (const ByteVector& package : packages) {
        Withdraw(handle, TypeOf(package));
    }
    return Insert(handle, packages, EFI_HII_DATABASE_NOTIFY_ADD_PACK);
}

EFI_STATUS HiiDatabase::ListPackageLists(UINT8 type, const EFI_GUID* /*guid*/, UINTN* size, EFI_HII_HANDLE* handles) {
    std::vector<EFI_HII_HANDLE> found;
    for (const auto& [handle, list] : Lists) {
        if (type == EFI_HII_PACKAGE_TYPE_ALL || std::ranges::contains(list.Packages, type, TypeOf)) {
            found.push_back(handle);
        }
    }
    return found.empty() ? EFI_NOT_FOUND : CopyOut(ElementBytes(found), size, handles);
}

EFI_STATUS HiiDatabase::ExportPackageLists(EFI_HII_HANDLE handle, UINTN* size, EFI_HII_PACKAGE_LIST_HEADER* buffer) {
    TRY(Exports.Next());
    ByteVector exported;
    for (const auto& [candidate, list] : Lists) {
        if (handle == nullptr || handle == candidate) {
            Append(exported, MakePackageList(list.Packages, list.Guid));
        }
    }
    // Even a list without packages exports a header and an end package, so an empty result means
    // that no handle matched.
    return exported.empty() ? EFI_NOT_FOUND : CopyOut(exported, size, buffer);
}

EFI_STATUS HiiDatabase::RegisterPackageNotify(UINT8 type, const EFI_GUID* /*guid*/, EFI_HII_DATABASE_NOTIFY notify,
                                              UINTN change, EFI_HANDLE* registration) {
    *registration = NewId();
    // Announce compares both values for equality, so one registration covers one package type and
    // one kind of change.
    Listeners[*registration] = {type, change, notify};
    return EFI_SUCCESS;
}

EFI_STATUS HiiDatabase::UnregisterPackageNotify(EFI_HANDLE registration) {
    return Listeners.erase(registration) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS HiiDatabase::GetPackageListHandle(EFI_HII_HANDLE handle, EFI_HANDLE* driver) {
    if (!Lists.contains(handle)) {
        return EFI_INVALID_PARAMETER;
    }
    *driver = Lists[handle].Driver;
    return EFI_SUCCESS;
}

// Each package is announced as it arrives: a listener to forms may find that the strings are not there yet.
EFI_STATUS HiiDatabase::Insert(EFI_HII_HANDLE handle, const std::vector<ByteVector>& packages, UINTN change) {
    for (const ByteVector& package : packages) {
        // The table is filled first, so that a listener told of a string package can already read
        // its strings.
        if (TypeOf(package) == EFI_HII_PACKAGE_STRINGS) {
            TRY(Lists[handle].Strings.AddPackage(package));
        }
        Lists[handle].Packages.push_back(package);
        Announce(handle, package, change);
    }
    return EFI_SUCCESS;
}

// Each package is announced while it is still there.
void HiiDatabase::Withdraw(EFI_HII_HANDLE handle, UINT8 type) {
    // Walks a copy, because the loop erases from the original and listeners may change it as well.
    // The copy also keeps the package's bytes alive while std::erase compares against them.
    for (const ByteVector& package : std::vector{Lists[handle].Packages}) {
        if (TypeOf(package) == type) {
            Announce(handle, package, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK);
            std::erase(Lists[handle].Packages, package);
        }
    }
    if (type == EFI_HII_PACKAGE_STRINGS) {
        Lists[handle].Strings = {};
    }
}

void HiiDatabase::Announce(EFI_HII_HANDLE handle, const ByteVector& package, UINTN change) {
    const auto* header = reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(package.data());
    // The copy lets a listener register or unregister others during the walk. One added meanwhile
    // is not called this time, and the last test skips one that has just been removed.
    for (const auto& [registration, listener] : std::map{Listeners}) {
        if (listener.Change == change && listener.PackageType == header->Type() && Listeners.contains(registration)) {
            Ignore(listener.Notify(header->Type(), nullptr, header, handle, change));
        }
    }
}

} // namespace host
