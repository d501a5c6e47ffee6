#include "tools/driver_copy/driver_copy.h"

#include "core/device_names.h"
#include "core/hii_strings.h"
#include "protocols/driver_copy.h"
#include "storage/volumes.h"
#include "strings/driver_copy.h"
#include "tools/driver_copy/copy_progress.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/block_io.h"
#include "uefi/text.h"
#include "ui/application.h"
#include "ui/screen_mode.h"
#include "widgets/popup_choice_menu.h"

#include <utility>
#include <vector>

namespace {

constexpr StringView DRIVER_FOLDER = u"SATADRV";

// A disc or a stick that has just been put in has no file system until then.
void ConnectRemovableMedia() {
    for (EFI_HANDLE handle : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
        const auto* blocks = FindProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
        if (blocks != nullptr && blocks->Media->RemovableMedia != 0) {
            Ignore(gBS->ConnectController(handle, nullptr, nullptr, true));
        }
    }
}

template <typename Node>
bool PathHas(EFI_HANDLE handle) {
    const auto path = DevicePath::OfHandle(handle);
    return path && path->Contains(Node::Type, Node::SubType);
}

Result<File> OpenDriverFolder(EFI_HANDLE volume) {
    return TRY(File::OpenVolume(volume)).Open(DRIVER_FOLDER);
}

bool IsSupportCdVolume(EFI_HANDLE volume) {
    return PathHas<CdromNode>(volume) && OpenDriverFolder(volume);
}

bool IsUsbVolume(EFI_HANDLE volume) {
    return PathHas<UsbNode>(volume);
}

// EFI_UNSUPPORTED when none qualifies.
Result<std::vector<EFI_HANDLE>> FindFileSystems(bool (*qualifies)(EFI_HANDLE)) {
    std::vector<EFI_HANDLE> volumes = HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
    std::erase_if(volumes, [&](EFI_HANDLE volume) { return !qualifies(volume); });
    if (volumes.empty()) {
        return EFI_UNSUPPORTED;
    }
    return volumes;
}

// The name of the disk that holds the volume. A disk that no driver names is told apart by where it is plugged in.
String CaptionOf(EFI_HANDLE volume) {
    const EFI_HANDLE disk = GetWholeDiskHandle(volume);
    if (auto name = GetControllerName(disk); name && !Trim(*name).empty()) {
        return std::move(*name);
    }
    const auto path = DevicePath::OfHandle(disk);
    return path ? DevicePathToText(*path) : String{};
}

// It asks even when there is only one: that is the user's chance to say no.
Result<EFI_HANDLE> ChooseUsbVolume() {
    const std::vector<EFI_HANDLE> volumes = TRY(FindFileSystems(IsUsbVolume));
    std::vector<PopupListRow> rows;
    rows.reserve(volumes.size());
    for (int index = 0; EFI_HANDLE volume : volumes) {
        rows.push_back({CaptionOf(volume), index++});
    }
    return volumes[TRY(RunPopupChoiceMenu(CurrentDialogLook(), OwnText(STR_DRIVER_COPY_SELECT_DISK), std::move(rows)))];
}

EFI_STATUS CopyDriverFolder(EFI_HANDLE source, EFI_HANDLE target) {
    File folder = TRY(OpenDriverFolder(source));
    const File root = TRY(File::OpenVolume(target));
    CopyProgress progress;
    const EFI_STATUS status = CopyDirectoryTree(folder, root, progress);
    progress.Close();
    return status;
}

EFI_STATUS Fail(EFI_STRING_ID message, EFI_STATUS status) {
    ShowMessageByIds(CurrentDialogLook(), STR_DRIVER_COPY_TITLE, message, MSGBOX_TYPE_OK);
    return status;
}

EFI_STATUS EFIAPI RunDriverCopy(DriverCopyProtocol* /*self*/) {
    if (gApplication == nullptr) {
        return EFI_NOT_READY;
    }
    ConnectRemovableMedia();
    const auto discs = FindFileSystems(IsSupportCdVolume);
    if (!discs) {
        return Fail(STR_DRIVER_COPY_NO_CD, discs.error());
    }
    const Result<EFI_HANDLE> target = ChooseUsbVolume();
    if (!target) {
        return target.error() == EFI_ABORTED ? EFI_ABORTED : Fail(STR_DRIVER_COPY_NO_USB_DISK, target.error());
    }
    const EFI_STATUS status = CopyDriverFolder(discs->back(), *target);
    return IsError(status) ? Fail(STR_DRIVER_COPY_FAILED, status) : status;
}

constinit DriverCopyProtocol gDriverCopy{RunDriverCopy};

} // namespace

EFI_STATUS InstallDriverCopyProtocol() {
    return LocateProtocol<DriverCopyProtocol>() ? EFI_SUCCESS : InstallOnNewHandle(gDriverCopy);
}
