// Gives USB disks the names that the stock storage driver does not: their vendor and product. It takes part in managing
// each of them, because a controller's name is asked of the drivers that do.

#include "uefi/protocol.h"
#include "uefi/standard_protocols/component_name.h"
#include "uefi/standard_protocols/disk_info.h"
#include "uefi/standard_protocols/driver_binding.h"
#include "uefi/text.h"

#include <map>

namespace {

// The first 36 bytes of the answer to a SCSI INQUIRY. The texts have fixed widths and need not end
// in a NUL.
struct InquiryData {
    UINT8 Header[8];
    CHAR8 Vendor[8];
    CHAR8 Product[16];
    CHAR8 Revision[4];
};
// The answer is written straight over the struct, so padding would shift the fields.
static_assert(sizeof(InquiryData) == 36);

// Callers do not free a name, so it lives as long as its disk is plugged in.
std::map<EFI_HANDLE, String>& Names() {
    // A map's nodes stay where they are when others come or go, so plugging in a second disk
    // leaves the name pointer given out for the first one valid.
    static std::map<EFI_HANDLE, String> names;
    return names;
}

// Stops at the first NUL, or at the field's end if it has none, before trimming.
String FieldText(std::span<const CHAR8> field) {
    return String{Trim(Widen({field.begin(), std::ranges::find(field, '\0')}))};
}

EFI_STATUS EFIAPI Supported(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, const EFI_DEVICE_PATH_PROTOCOL*) {
    const auto* disk = FindProtocol<EFI_DISK_INFO_PROTOCOL>(controller);
    if (disk == nullptr || disk->Interface != EFI_DISK_INFO_USB_INTERFACE_GUID) {
        return EFI_UNSUPPORTED;
    }
    // An entry in Names is the mark that Start has succeeded.
    return Names().contains(controller) ? EFI_ALREADY_STARTED : EFI_SUCCESS;
}

EFI_STATUS EFIAPI Start(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, const EFI_DEVICE_PATH_PROTOCOL*) {
    auto* disk = TRY(HandleProtocol<EFI_DISK_INFO_PROTOCOL>(controller));
    InquiryData inquiry{};
    UINT32 size = sizeof(inquiry);
    // The inquiry comes before the opening, so a disk that does not answer leaves nothing to undo.
    TRY(disk->Inquiry(disk, &inquiry, &size));
    void* opened = nullptr;
    // Only the record of the opening matters, as it makes this driver one of those that manage the
    // disk; the pointer returned goes unused.
    TRY(gBS->OpenProtocol(controller, &EFI_DISK_INFO_PROTOCOL::Guid, &opened, gImageHandle, controller,
                          EFI_OPEN_PROTOCOL_BY_DRIVER));
    Names()[controller] = FieldText(inquiry.Vendor) + u' ' + FieldText(inquiry.Product);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Stop(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE controller, UINTN, EFI_HANDLE*) {
    Names().erase(controller);
    return gBS->CloseProtocol(controller, &EFI_DISK_INFO_PROTOCOL::Guid, gImageHandle, controller);
}

EFI_STATUS EFIAPI GetDriverName(EFI_COMPONENT_NAME2_PROTOCOL*, const CHAR8*, const CHAR16** name) {
    *name = u"USB Disk Names";
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetControllerName(EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE controller, EFI_HANDLE child,
                                    const CHAR8*, const CHAR16** name) {
    // Unlike operator[], find adds no empty entry for an unknown disk, which Supported would take
    // for one already started.
    const auto known = Names().find(controller);
    if (child != nullptr || known == Names().end()) {
        return EFI_UNSUPPORTED;
    }
    *name = known->second.c_str();
    return EFI_SUCCESS;
}

EFI_DRIVER_BINDING_PROTOCOL gBinding{Supported, Start, Stop, 0x10};
EFI_COMPONENT_NAME2_PROTOCOL gComponentName{GetDriverName, GetControllerName, "en"};

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    // Both handles have to be set before the binding is published.
    gBinding.ImageHandle = gBinding.DriverBindingHandle = imageHandle;
    TRY(InstallProtocol(imageHandle, gComponentName));
    return InstallProtocol(imageHandle, gBinding);
}
