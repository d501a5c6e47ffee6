#include "boot_menus/boot_slots.h"

#include "boot/boot_targets.h"
#include "boot/slot_store.h"
#include "boot_menus/boot_slot_popup.h"
#include "core/hii_strings.h"
#include "protocols/setup_variable.h"
#include "strings/boot_menus.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"
#include "ui/screen_mode.h"
#include "widgets/message_box.h"
#include "widgets/popup_choice_menu.h"
#include "widgets/text_entry_popup.h"

namespace {

constexpr UINTN MAX_CANDIDATES = 8;
constexpr UINTN MAX_CAPTION_LENGTH = 31;
constexpr UINTN MAX_TYPED_NAME_LENGTH = 16;

enum SlotCommand { SLOT_SET_DEFAULT, SLOT_DELETE, SLOT_RENAME };

// What an installer writes for its system.
bool IsPartitionAndFile(const DevicePath& path) {
    return path.First().Is(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP) &&
           path.Suffix(1).First().Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP);
}

// Whether a slot would know the item again.
bool CanBeRemembered(const BootListEntry& item) {
    const BootOption& option = *item.Option;
    if (!item.Device) {
        return IsPartitionAndFile(option.FilePath);
    }
    return (option.DeviceKind == DEVICE_KIND_ATA || option.DeviceKind == DEVICE_KIND_USB) &&
           option.Devices[*item.Device].Identifier.front() != 0;
}

// It also gives the options of installed systems their kind.
std::vector<PopupListRow> CollectCandidates() {
    std::vector<PopupListRow> rows;
    for (UINT16 index = 0; index <= UINT8_MAX; ++index) {
        const auto item = FindBootListItem(index, ListItems::Devices);
        if (!item || item->Option->IsHidden() || !CanBeRemembered(*item)) {
            continue;
        }
        if (!item->Device) {
            item->Option->DeviceKind = DEVICE_KIND_UEFI;
        }
        if (item->SlotName().empty() && rows.size() < MAX_CANDIDATES) {
            rows.push_back({item->Name().substr(0, MAX_CAPTION_LENGTH), index});
        }
    }
    return rows;
}

EFI_STATUS AskNameAndAssign(UINT16 item, String name, UINT8 slot, BootDeviceSlotMirror& mirror) {
    TRY(RunTextInputBox(CurrentDialogLook(), STR_ENTER_BOOT_DEVICE_NAME, MAX_TYPED_NAME_LENGTH, false, name));
    return AssignBootListItemToSlot(item, name, slot, mirror);
}

EFI_STATUS BootDeviceSlotMenu(UINT8 slot, BootDeviceSlotMirror& mirror) {
    std::vector<PopupListRow> commands{{OwnText(STR_SLOT_SET_DEFAULT), SLOT_SET_DEFAULT},
                                       {OwnText(STR_SLOT_DELETE), SLOT_DELETE},
                                       {OwnText(STR_SLOT_RENAME), SLOT_RENAME}};
    const int command = TRY(RunPopupChoiceMenu(CurrentDialogLook(), OwnText(STR_BOOT_MANAGER), std::move(commands)));
    // The page shows the slots as they were on entering setup; a slot deleted since is not made again by a new name.
    TRY(FindBootDeviceSlot(slot));
    switch (command) {
    case SLOT_SET_DEFAULT:
        return SetDefaultBootDeviceSlot(slot);
    case SLOT_DELETE:
        return AssignBootListItemToSlot(mirror.ItemIndex, {}, slot, mirror);
    default:
        return AskNameAndAssign(mirror.ItemIndex, String{mirror.Name}.substr(0, MAX_TYPED_NAME_LENGTH - 1), slot,
                                mirror);
    }
}

EFI_STATUS EFIAPI SelectBootDeviceForSlot(UINT8 slot) {
    auto* board = FindProtocol<BootDeviceSlotProtocol>();
    if (board == nullptr || slot >= BOOT_DEVICE_SLOT_COUNT) {
        return EFI_INVALID_PARAMETER;
    }
    BootDeviceSlotMirror& mirror = board->Mirrors[slot];
    auto candidates = CollectCandidates();
    if (mirror.Name[0] != 0) {
        return BootDeviceSlotMenu(slot, mirror);
    }
    if (candidates.empty()) {
        ShowMessageByIds(CurrentDialogLook(), STR_BOOT_MANAGER, STR_NO_MORE_BOOT_DEVICES, MSGBOX_TYPE_OK);
        return EFI_SUCCESS;
    }
    const int item =
        TRY(RunPopupChoiceMenu(CurrentDialogLook(), OwnText(STR_SELECT_A_BOOT_DEVICE), std::move(candidates)));
    return AskNameAndAssign(item, Format(u"Boot Device %d", slot + 1), slot, mirror);
}

} // namespace

void PublishBootDeviceSlots() {
    auto* board = FindProtocol<BootDeviceSlotProtocol>();
    if (board == nullptr) {
        return;
    }
    board->SelectDevice = SelectBootDeviceForSlot;
    for (UINT8 slot = 0; slot < BOOT_DEVICE_SLOT_COUNT; ++slot) {
        Ignore(LoadBootDeviceSlot(slot, board->Mirrors[slot]));
    }
    board->MirrorsFilled();
}

EFI_STATUS OfferBootDeviceSlots() {
    auto* board = TRY(LocateProtocol<BootDeviceSlotProtocol>());
    const Buffer<> setup = TRY(GetVariableAlloc(SETUP_VARIABLE_NAME, SetupVariableGuid));
    if (SETUP_BOOT_SLOTS_OFFERED.Get(setup) == 0) {
        return EFI_SUCCESS;
    }
    std::vector<BootDeviceSlotMirror> valid;
    int defaultPosition = 0;
    for (UINT8 slot = 0; slot < BOOT_DEVICE_SLOT_COUNT; ++slot) {
        if (const auto isDefault = LoadBootDeviceSlot(slot, board->Mirrors[slot])) {
            defaultPosition = *isDefault ? static_cast<int>(valid.size()) : defaultPosition;
            valid.push_back(board->Mirrors[slot]);
        }
    }
    if (!valid.empty()) {
        const UINT8 seconds = SETUP_BOOT_SLOT_COUNTDOWN.Get(setup) == 1 ? SETUP_BOOT_SLOT_SECONDS.Get(setup) : 0;
        Ignore(BootListItem(valid[RunBootSlotPopup(valid, seconds, defaultPosition)].ItemIndex, ListItems::Devices));
    }
    return EFI_SUCCESS;
}
