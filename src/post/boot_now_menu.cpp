#include "post/boot_now_menu.h"

#include "boot/boot_list.h"
#include "boot/boot_now_list.h"
#include "boot/load_option_list.h"
#include "boot_menus/bbs_menu.h"
#include "core/hooks.h"
#include "core/pointer.h"
#include "core/post_state.h"
#include "core/post_timers.h"
#include "core/screen_buffer.h"
#include "core/text_modes.h"
#include "forms/variable_cache.h"
#include "graphics/logo_screen.h"
#include "post/console_arrival.h"
#include "protocols/browser_variables.h"
#include "uefi/variable.h"
#include "ui/login.h"
#include "ui/run_setup.h"

namespace {

void TakeDownPostScreen() {
    HidePointer();
    ClearLogoScreen();
    SetConsoleScreenMode(EfiConsoleControlScreenText);
    RefreshPointer();
}

void PublishBootNowCount(UINTN count) {
    Ignore(WriteVariable(u"BootNowCount", BootNowCountGuid, VARIABLE_BS, BytesOf(static_cast<UINT16>(count))));
}

} // namespace

EFI_STATUS ShowBootNowMenu(const BootFlowRecord& /*record*/) {
    EnterPhase(POST_STATUS_BOOT_MENU);
    CheckPasswordWithUsbKey(true);
    NotifyEnteringSetup();
    TakeDownPostScreen();
    PublishBootNowCount(CountBootListItems());
    if (!IsError(LoadVariableCache())) {
        SetScreenGrid({MAX_SCREEN_COLUMNS, MAX_SCREEN_ROWS});
        BuildBootNowNames();
    }
    CancelPostTimeoutTimer();

    CallHooks(HOOK_SHOW_BOOT_MENU, ShowBbsMenu);
    while (gBootNowSelection != NO_BOOT_NOW_SELECTION && !IsSetupRequested()) {
        CallHooks(HOOK_BOOT_MENU_CHOICE, BootSelectedBootNowEntry);
        gBootNowSelection = NO_BOOT_NOW_SELECTION;
        CallHooks(HOOK_SHOW_BOOT_MENU, ShowBbsMenu);
    }
    // Setup sizes its own list by the same variable, and has one row for a whole group of legacy devices.
    PublishBootNowCount(gBootOptionList.Options.size());
    return EFI_SUCCESS;
}
