#include "boot/drive_names.h"

#include "boot/image_search.h"
#include "boot/load_option_list.h"
#include "boot/sata_port_label.h"
#include "core/device_names.h"
#include "storage/volumes.h"
#include "uefi/format.h"
#include "uefi/standard_protocols/block_io.h"
#include "uefi/standard_protocols/file_system.h"

namespace {

constexpr UINTN MAX_MODEL_LENGTH = 100;

Result<String> BuildDriveName(const DevicePath& shortForm, const String& description) {
    const DevicePath path = TRY(ExpandShortFormDevicePath(shortForm));
    if (!LocateDevicePath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid, path)) {
        return Format(u"%s (Drive not present)", description);
    }
    EFI_HANDLE partition = TRY(LocateDevicePath(EFI_BLOCK_IO_PROTOCOL::Guid, path)).Handle;
    EFI_HANDLE disk = GetWholeDiskHandle(partition);
    if (disk == partition) {
        return EFI_NOT_FOUND;
    }
    String model = GetControllerName(disk).value_or(String{}).substr(0, MAX_MODEL_LENGTH);
    model.erase(model.find_last_not_of(u' ') + 1);
    if (const auto label = GetSataPortLabel(disk)) {
        return Format(u"%s (%s: %s)", description, *label, model);
    }
    return model.empty() ? description : Format(u"%s (%s)", description, model);
}

} // namespace

void AnnotateBootOptionNames() {
    for (BootOption& option : gBootOptionList.Options) {
        if (auto name = BuildDriveName(option.FilePath, option.Description)) {
            option.Description = std::move(*name);
        }
    }
}
