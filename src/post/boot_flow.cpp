#include "post/boot_flow.h"

#include "boot/boot_targets.h"
#include "boot/image_search.h"
#include "core/boot_flow_state.h"
#include "core/hii_strings.h"
#include "core/hooks.h"
#include "core/post_messages.h"
#include "core/post_state.h"
#include "core/text_modes.h"
#include "forms/static_pages.h"
#include "post/boot_now_menu.h"
#include "post/console_arrival.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/variable.h"
#include "ui/login.h"
#include "ui/screen_mode.h"
#include "widgets/timed_message.h"

#include <algorithm>

namespace {

constexpr UINT64 EFI_OS_INDICATIONS_BOOT_TO_FW_UI = 1;

BootFlowAction gOemHotKeyAction = nullptr;

EFI_STATUS RunOemHotKeyAction(const BootFlowRecord& record) {
    return gOemHotKeyAction != nullptr ? gOemHotKeyAction(record) : EFI_SUCCESS;
}

EFI_STATUS BootHotKeyOption(const BootFlowRecord& /*record*/) {
    if (!gHotKeyBootOption) {
        return EFI_NOT_FOUND;
    }
    // This boot comes before the hand-shake's own check.
    CheckPasswordWithUsbKey(false);
    return BootOptionByNumber(*gHotKeyBootOption);
}

EFI_STATUS SetBootFlowFirstOptionOnly(const BootFlowRecord& /*record*/) {
    RequestBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
    return EFI_SUCCESS;
}

template <auto Hook>
EFI_STATUS RunHook(const BootFlowRecord& record) {
    return CallHooksForResult(Hook, &EmptyHook<const BootFlowRecord&>, record);
}

// No form has the id 0, so it can stand for the board's choice, which is known only once the driver runs.
constexpr UINT16 BOARD_ENTER_SETUP_FORM = 0;

constexpr BootFlowRecord BOOT_FLOW_TABLE[] = {
    {.Value = BOOT_FLOW_NORMAL},
    {.Value = BOOT_FLOW_PAGE_F00C, .Page = BootFlowPage{0xF00C, 0, 1}, .StaysInSetup = true},
    {.Value = BOOT_FLOW_PAGE_40, .Page = BootFlowPage{0x40, 0, 1}},
    {.Value = BOOT_FLOW_PAGE_79, .Page = BootFlowPage{0x79, 0, 1}},
    {.Value = BOOT_FLOW_ENTER_SETUP, .Page = BootFlowPage{1, 0, BOARD_ENTER_SETUP_FORM}},
    // The firmware update looks for this one itself.
    {.Value = BOOT_FLOW_FLASH_UPDATE},
    {.Value = BOOT_FLOW_HOT_KEY_BOOT, .Action = BootHotKeyOption},
    {.Value = BOOT_FLOW_HOOK_11, .Action = RunHook<HOOK_BOOT_FLOW_ACTION_2>},
    {.Value = BOOT_FLOW_HOOK_12, .Action = RunHook<HOOK_BOOT_FLOW_ACTION_3>},
    {.Value = BOOT_FLOW_BOOT_MENU, .Action = ShowBootNowMenu},
    {.Value = BOOT_FLOW_OEM_HOT_KEY, .Action = RunOemHotKeyAction},
    {.Value = BOOT_FLOW_NO_SETUP, .NoSetup = true, .KeepsTryingToBoot = true},
    {.Value = BOOT_FLOW_FIRST_OPTION_ONLY,
     .Action = SetBootFlowFirstOptionOnly,
     .NoSetup = true,
     .BootsDefaultFile = true},
};

// nullptr for a request that the table does not know.
const BootFlowRecord* RequestedRecord() {
    const BootFlow forTpm = ReadTpmBootFlow();
    const BootFlow request = forTpm != BOOT_FLOW_NORMAL ? forTpm : ReadStoredBootFlow();
    const auto* record = std::ranges::find(BOOT_FLOW_TABLE, request, &BootFlowRecord::Value);
    return record != std::end(BOOT_FLOW_TABLE) ? record : nullptr;
}

void ShowMessageOnTextScreen(const BootFlowRecord& record) {
    SetConsoleScreenMode(EfiConsoleControlScreenText);
    if (auto* console = gST->ConOut) {
        Ignore(console->Reset(console, false));
        if (const auto grid = QueryConsoleGrid()) {
            SetScreenGrid(*grid);
        }
    }
    ClearScreenWithAttribute(DEFAULT_TEXT_ATTRIBUTE);
    EFI_EVENT closesItself = nullptr;
    Ignore(ShowTimedMessage(CurrentDialogLook(), {}, OwnText(record.MessageId), record.MessageSeconds, &closesItself));
}

// A page that no setup page matches enters no setup.
void OpenSetupAt(const BootFlowPage& page) {
    const UINT16 formId = page.FormId == BOARD_ENTER_SETUP_FORM ? gBoardBootFlow.EnterSetupForm : page.FormId;
    if (SelectStartPage(page.Class, page.SubClass, formId)) {
        RequestSetup();
    }
}

// The platform's own bits stay.
EFI_STATUS OfferBootToSetup() {
    UINT32 attributes = VARIABLE_BS_RT;
    const UINT64 supported =
        ReadVariable<UINT64>(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE, &attributes).value_or(0);
    return WriteVariable(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE, attributes,
                         BytesOf(supported | EFI_OS_INDICATIONS_BOOT_TO_FW_UI));
}

} // namespace

EFI_STATUS RunBootFlowRecord() {
    const BootFlowRecord* record = RequestedRecord();
    if (record == nullptr) {
        return EFI_SUCCESS;
    }
    const EFI_STATUS status = record->Action != nullptr ? record->Action(*record) : EFI_SUCCESS;
    if (record->MessageId != 0) {
        ShowMessageOnTextScreen(*record);
    }
    if (record->Page) {
        OpenSetupAt(*record->Page);
    }
    if (record->NoSetup) {
        RefuseSetup();
        return EFI_NOT_STARTED;
    }
    return record->StaysInSetup ? EFI_UNSUPPORTED : status;
}

EFI_STATUS RunBootFlowFallback() {
    const BootFlowRecord* record = RequestedRecord();
    if (record == nullptr) {
        return EFI_SUCCESS;
    }
    if (record->Page) {
        OpenSetupAt(*record->Page);
        return EFI_NOT_STARTED;
    }
    if (record->BootsDefaultFile) {
        Ignore(BootFileFromAnyDevice(DEFAULT_BOOT_FILE));
        SignalGuidNotify(DefaultBootEventGuid);
        Ignore(BootFvFile(LastResortFileGuid));
    }
    return record->KeepsTryingToBoot ? EFI_NOT_STARTED : EFI_UNSUPPORTED;
}

EFI_STATUS HandleOsIndications() {
    ResetPostArea();
    TRY(OfferBootToSetup());
    UINT32 attributes = 0;
    const UINT64 indications = TRY(ReadVariable<UINT64>(u"OsIndications", EFI_GLOBAL_VARIABLE, &attributes));
    if ((indications & EFI_OS_INDICATIONS_BOOT_TO_FW_UI) == 0) {
        return EFI_SUCCESS;
    }
    StoreBootFlow(BOOT_FLOW_ENTER_SETUP);
    return WriteVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, attributes,
                         BytesOf(indications & ~EFI_OS_INDICATIONS_BOOT_TO_FW_UI));
}

bool MatchOemHotKey(const KeyRecord& key) {
    for (const OemHotKeyFunction function : gOemHotKeyFunctions) {
        if (const BootFlowAction action = function(key)) {
            gOemHotKeyAction = action;
            return true;
        }
    }
    return false;
}
