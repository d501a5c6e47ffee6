#include "boot/boot_now_list.h"

#include "boot/boot_targets.h"
#include "core/post_state.h"
#include "protocols/boot_flow.h"
#include "uefi/variable.h"

constinit std::vector<BootNowName> gBootNowNames;

void BuildBootNowNames() {
    gBootNowNames.clear();
    const UINT16 count = CountBootListItems();
    for (UINT16 index = 0; index < count; ++index) {
        if (auto name = GetBootListItemName(index, ListItems::Devices)) {
            gBootNowNames.push_back({std::move(*name), index});
        }
    }
}

EFI_STATUS BootSelectedBootNowEntry() {
    return IsSetupRequested() ? EFI_SUCCESS : BootListItem(gBootNowSelection, ListItems::Devices);
}

EFI_STATUS BootBbsPopupChoice() {
    const EFI_STATUS status =
        WriteVariable(u"BbsPopupCalled", BbsPopupCalledGuid, VARIABLE_BS, BytesOf(BBS_POPUP_CALLED));
    return IsSetupRequested() ? status : BootSelectedBootNowEntry();
}
