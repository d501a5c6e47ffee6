#include "boot/boot_targets.h"

#include "boot/launch.h"
#include "boot/legacy_priorities.h"
#include "boot/load_option_list.h"
#include "core/boot_flow_state.h"
#include "core/hooks.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/file_system.h"
#include "uefi/standard_protocols/firmware_volume.h"
#include "uefi/variable.h"

namespace {

// The option is a copy: the started program may have the list rebuilt, and it may write to its load options.
EFI_STATUS LaunchAsBootCurrent(BootOption option) {
    Ignore(WriteVariable(u"BootCurrent", EFI_GLOBAL_VARIABLE, VARIABLE_BS_RT, BytesOf(option.Number)));
    const EFI_STATUS status = LaunchBootOption(option.FilePath, option.OptionalData, LaunchErrors::Reported);
    Ignore(DeleteVariable(u"BootCurrent", EFI_GLOBAL_VARIABLE));
    return status;
}

// `file` is the part of the path below the device.
EFI_STATUS BootFromAnyDevice(const EFI_GUID& protocol, const DevicePath& file) {
    EFI_STATUS status = EFI_UNSUPPORTED;
    // The handles are listed anew each time, because an attempt may connect more devices.
    for (UINTN next = 0; IsError(status); ++next) {
        const auto devices = HandlesWith(protocol);
        if (next >= devices.size()) {
            break;
        }
        if (auto path = DevicePath::OfHandle(devices[next])) {
            status = LaunchBootOption(path->Append(file), {}, LaunchErrors::Silent);
        }
    }
    return status;
}

} // namespace

EFI_STATUS BootOptionByNumber(UINT16 number, std::span<const UINT16> remainingOrder) {
    const BootOption* option = FindBootOption(number);
    if (option == nullptr) {
        return EFI_NOT_FOUND;
    }
    if (gBootFlowState != BOOT_FLOW_FIRST_OPTION_ONLY) {
        RebuildLegacyGroups(*option, remainingOrder);
    }
    return LaunchAsBootCurrent(*option);
}

EFI_STATUS BootListItem(UINT16 index, ListItems items) {
    CallHooks(HOOK_BOOT_FROM_MENU);
    const auto item = FindBootListItem(index, items);
    if (!item) {
        return items == ListItems::Devices && !gBootOptionList.Options.empty() ? EFI_OUT_OF_RESOURCES : EFI_NOT_FOUND;
    }
    if (item->Option->IsBbsGroup() && IsError(PrepareLegacyBoot(*item->Option, item->Device))) {
        return EFI_UNSUPPORTED;
    }
    return LaunchAsBootCurrent(*item->Option);
}

EFI_STATUS BootFvFile(const EFI_GUID& file) {
    return BootFromAnyDevice(EFI_FIRMWARE_VOLUME2_PROTOCOL::Guid, DevicePath{}.Append(FirmwareFileNode{file}));
}

EFI_STATUS BootFileFromAnyDevice(StringView path) {
    return BootFromAnyDevice(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid, DevicePath{}.AppendFile(path));
}
