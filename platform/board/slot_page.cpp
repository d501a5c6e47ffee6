#include "platform/board/slot_page.h"

#include "platform/board/forms/board_forms.h"
#include "protocols/boot_device_slot.h"
#include "uefi/format.h"
#include "uefi/protocol.h"

namespace {

constexpr EFI_STRING_ID ROW_TEXTS[BOOT_DEVICE_SLOT_COUNT] = {TEXT_BOOT_SLOT_0, TEXT_BOOT_SLOT_1, TEXT_BOOT_SLOT_2,
                                                             TEXT_BOOT_SLOT_3, TEXT_BOOT_SLOT_4, TEXT_BOOT_SLOT_5,
                                                             TEXT_BOOT_SLOT_6, TEXT_BOOT_SLOT_7};

void EFIAPI ShowMirrors();

BootDeviceSlotProtocol gSlots{.MirrorsFilled = ShowMirrors};

void EFIAPI ShowMirrors() {
    // Taken before any row has been changed.
    static const auto emptyRow = BoardForms().Translations(ROW_TEXTS[0]);
    for (UINT8 slot = 0; slot < BOOT_DEVICE_SLOT_COUNT; ++slot) {
        const BootDeviceSlotMirror& mirror = gSlots.Mirrors[slot];
        if (mirror.Name[0] != 0) {
            Ignore(BoardForms().SetText(ROW_TEXTS[slot], Format(u"%s: %s", mirror.Name, mirror.Description)));
        } else if (emptyRow) {
            Ignore(BoardForms().SetText(ROW_TEXTS[slot], *emptyRow));
        }
    }
}

EFI_STATUS EditSlot(EFI_QUESTION_ID question, const void* /*value*/) {
    if (gSlots.SelectDevice != nullptr) {
        Ignore(gSlots.SelectDevice(question - QUESTION_BOOT_SLOT_0));
        ShowMirrors();
    }
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS InstallSlotPage() {
    for (UINT8 slot = 0; slot < BOOT_DEVICE_SLOT_COUNT; ++slot) {
        AttachToQuestion(QUESTION_BOOT_SLOT_0 + slot, EditSlot);
    }
    return InstallOnNewHandle(gSlots);
}
