#include "driver/start_driver.h"

#include "board/board_profile.h"
#include "boot/setup_boot_lists.h"
#include "core/debug.h"
#include "core/hii_strings.h"
#include "core/password_lock.h"
#include "core/post_state.h"
#include "core/screen_buffer.h"
#include "core/start_undo.h"
#include "driver/hook_table.h"
#include "driver/setup_extensions.h"
#include "driver/variable_rules.h"
#include "forms/setup_data.h"
#include "forms/variable_cache.h"
#include "post/boot_flow.h"
#include "post/console_arrival.h"
#include "post/post_keys.h"
#include "post/post_manager.h"
#include "tools/flash/flash_utility.h"
#include "uefi/protocol.h"
#include "ui/form_browser.h"

namespace {

constexpr OemHotKeyFunction OEM_HOT_KEY_FUNCTIONS[] = {FlashUtilityHotKey};

// Carries the driver's three protocols.
EFI_HANDLE gBrowserHandle = nullptr;

// Without its strings the driver still boots the machine.
void RegisterOwnStrings() {
    const auto* packages = FindProtocol<EFI_HII_PACKAGE_LIST_PROTOCOL>(gImageHandle);
    if (packages != nullptr &&
        !IsError(gHiiDatabase->NewPackageList(gHiiDatabase, &packages->Header, nullptr, &gHiiHandle))) {
        UndoIfStartFails(
            [] { Ignore(gHiiDatabase->RemovePackageList(gHiiDatabase, std::exchange(gHiiHandle, nullptr))); });
    }
}

EFI_STATUS LoadSetupData() {
    const Buffer<> blob = TRY(LocateSetupData(gImageHandle));
    SetSetupData(TRY(ParseSetupData(blob)));
    UndoIfStartFails([] {
        gCurrentValues.Free();
        SetSetupData({});
    });
    return LoadVariableCache();
}

EFI_STATUS InstallProtocols() {
    TRY(InstallProtocol(gBrowserHandle, gPostManager));
    UndoIfStartFails([] { Ignore(UninstallProtocol(std::exchange(gBrowserHandle, nullptr), gPostManager)); });
    TRY(InstallFormBrowser(gBrowserHandle));
    TRY(InstallProtocol(gBrowserHandle, gBgrtInvalidate));
    UndoIfStartFails([] { Ignore(UninstallProtocol(gBrowserHandle, gBgrtInvalidate)); });
    return EFI_SUCCESS;
}

EFI_STATUS RunStartSteps() {
    PublishBoardProfile();
    SetHookTable(HOOK_TABLE);
    gOemHotKeyFunctions = OEM_HOT_KEY_FUNCTIONS;
    gSetupExtensions = SETUP_EXTENSIONS;
    RegisterVariableRules();
    TRY(LocateHiiProtocols());
    RegisterOwnStrings();
    ClearScreenBuffer(DEFAULT_TEXT_ATTRIBUTE);
    TRY(LoadSetupData());
    RegisterPasswordRules();
    KeepMissingPasswordPolicy();
    OfferBootListsToSetup();
    Ignore(HandleOsIndications());
    Ignore(InstallPostKeyPollProtocol());
    CallHooks(HOOK_BROWSER_START);
    EnterPhase(POST_STATUS_START);
    TRY(InstallProtocols());
    return RegisterConsoleNotifications();
}

} // namespace

EFI_STATUS StartDriver() {
    const EFI_STATUS status = RunStartSteps();
    if (IsError(status)) {
        DebugPrint(DEBUG_ERROR, "Tavrik Setup cannot start: %r\n", status);
        UndoStart();
    }
    return status;
}

EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    return StartDriver();
}
