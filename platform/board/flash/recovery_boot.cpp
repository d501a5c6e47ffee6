#include "platform/board/flash/recovery_boot.h"

#include "platform/board/hob_list.h"
#include "platform/board/settings.h"
#include "protocols/boot_flow.h"
#include "protocols/flash_utility.h"
#include "uefi/file.h"
#include "uefi/hob.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

EFI_STATUS HandOverImage(EFI_HANDLE volume, EFI_BOOT_MODE mode) {
    File file = TRY(TRY(File::OpenVolume(volume)).Open(u"\\RECOVERY.ROM", EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE));
    EFI_PHYSICAL_ADDRESS address = 0;
    TRY(gBS->AllocatePages(AllocateAnyPages, EfiBootServicesData, ROM_IMAGE_SIZE / EFI_PAGE_SIZE, &address));
    TRY(file.Read({reinterpret_cast<UINT8*>(address), ROM_IMAGE_SIZE}));
    TRY(std::move(file).Delete());
    TRY(AddGuidHob(FlashImageHobGuid, BytesOf(address)));
    static_cast<EFI_HOB_HANDOFF_INFO_TABLE*>(GetConfigurationTable(EFI_HOB_LIST_GUID))->BootMode = mode;
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS InstallRecoveryBoot() {
    const UINT64 mode = BoardNumber("boot_mode", 0);
    if (mode == 0) {
        return EFI_SUCCESS;
    }
    bool handedOver = false;
    for (EFI_HANDLE volume : HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
        handedOver = !IsError(HandOverImage(volume, static_cast<EFI_BOOT_MODE>(mode))) || handedOver;
    }
    if (!handedOver || BoardNumber("flash_boot_flow", 0) == 0) {
        return EFI_SUCCESS;
    }
    return WriteVariable(u"BootFlow", BootFlowGuid, VARIABLE_BS, BytesOf(BOOT_FLOW_FLASH_UPDATE));
}
