/*
 * Reads form packages and driver identities from the HII database. An export fetches a handle's
 * whole package list, walks it to the first forms package and parses that. Only the export locates
 * the HII protocols, so the other functions need gHiiDatabase to be set beforehand.
 */
#include "forms/hii_forms.h"

#include "core/hii_strings.h"
#include "uefi/device_path.h"
#include "uefi/protocol.h"
#include "uefi/sized_query.h"
#include "uefi/text.h"

namespace {

Result<Bytes> FindFormsPackage(Bytes packageList) {
    ByteReader reader{packageList, EFI_NOT_FOUND};
    TRY(reader.Skip(sizeof(EFI_HII_PACKAGE_LIST_HEADER)));
    for (;;) {
        const auto header = TRY(reader.Peek<EFI_HII_PACKAGE_HEADER>());
        // A zero length would leave the reader in place and loop for ever, so a length too short
        // for a header ends the search as the end package does.
        if (header.Type() == EFI_HII_PACKAGE_END || header.Length() < sizeof(header)) {
            return EFI_NOT_FOUND;
        }
        const Bytes package = TRY(reader.Take(header.Length()));
        if (header.Type() == EFI_HII_PACKAGE_FORMS) {
            return package;
        }
    }
}

} // namespace

std::vector<EFI_HII_HANDLE> ListHiiHandles() {
    const auto handles = QuerySized<EFI_HII_HANDLE>([](UINTN* size, EFI_HII_HANDLE* buffer) {
        return gHiiDatabase->ListPackageLists(gHiiDatabase, EFI_HII_PACKAGE_TYPE_ALL, nullptr, size, buffer);
    });
    // A failed query looks the same to the caller as a database without handles.
    return handles ? std::vector<EFI_HII_HANDLE>{handles->begin(), handles->end()} : std::vector<EFI_HII_HANDLE>{};
}

Result<SharedFormPackage> ExportFormPackage(EFI_HII_HANDLE handle) {
    TRY(LocateHiiProtocols());
    // Some HII databases refuse a query that brings no buffer at all.
    const auto list = TRY(QuerySized(
        [handle](UINTN* size, UINT8* buffer) {
            return gHiiDatabase->ExportPackageLists(gHiiDatabase, handle, size,
                                                    reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(buffer));
        },
        sizeof(EFI_HII_PACKAGE_LIST_HEADER)));
    SharedFormPackage package = TRY(FormPackage::Parse(TRY(FindFormsPackage(list.Span()))));
    if (package->First().Op() != IfrOp::FormSet) {
        return EFI_NOT_FOUND;
    }
    return package;
}

bool DriverPathIs(EFI_HII_HANDLE handle, StringView text) {
    auto* toText = FindOnce<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
    EFI_HANDLE driver = nullptr;
    if (toText == nullptr || IsError(gHiiDatabase->GetPackageListHandle(gHiiDatabase, handle, &driver))) {
        return false;
    }
    const auto path = DevicePath::OfHandle(driver);
    // Both flags are false, which asks for the full text without display-only shortening or
    // shortcuts. The match is exact, and an unreadable path is no match.
    return path && TakePoolString(toText->ConvertDevicePathToText(path->Raw(), false, false)) == text;
}
