#include "ui/run_setup.h"

#include "core/console_mode.h"
#include "core/hooks.h"
#include "core/post_state.h"
#include "core/screen_buffer.h"
#include "core/text_modes.h"
#include "forms/default_values.h"
#include "forms/form_builder.h"
#include "forms/form_database.h"
#include "forms/question_callback.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "forms/static_pages.h"
#include "forms/variable_cache.h"
#include "forms/variable_storage.h"
#include "graphics/boot_graphics_table.h"
#include "protocols/setup_signals.h"
#include "protocols/setup_variable.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/hii_config.h"
#include "uefi/status_code.h"
#include "uefi/variable.h"
#include "ui/application.h"
#include "ui/board_pages.h"
#include "ui/header_items.h"
#include "ui/login.h"
#include "ui/page_tree.h"
#include "ui/screen_mode.h"
#include "ui/setup_extensions.h"
#include "ui/shut_down.h"
#include "widgets/graphic_screen.h"
#include "widgets/modal_loop.h"

namespace {

constexpr EFI_STATUS_CODE_VALUE INPUT_WAIT_CODE = 0x03050006;
constexpr EFI_STATUS_CODE_VALUE USER_SETUP_CODE = 0x03050007;

constexpr UINT64 EASY_MODE_TICK_PERIOD = Milliseconds(50);

constexpr UINT16 BOARD_FORM_SET_CLASS = 1;
void SelectStoredStartPage() {
    if (const auto setup = GetVariableAlloc(SETUP_VARIABLE_NAME, SetupVariableGuid)) {
        if (const UINT8 choice = SETUP_START_PAGE.Get(*setup, 0xFF); choice < gBoardPages.StartForms.size()) {
            Ignore(SelectStartPage(BOARD_FORM_SET_CLASS, 0, gBoardPages.StartForms[choice]));
        }
    }
}

// POST takes a record of another size for none.
void CompletePasswordRecord() {
    if (const auto stored = GetVariableByIndex(VAR_INDEX_PASSWORDS); stored && stored->size() >= PASSWORD_RECORD_SIZE) {
        return;
    }
    std::array<UINT8, PASSWORD_RECORD_SIZE> record{};
    Ignore(gCurrentValues.Read(VAR_INDEX_PASSWORDS, 0, record));
    Ignore(SetVariableByIndex(VAR_INDEX_PASSWORDS, record));
    gMfgDefaultValues.Reload(VAR_INDEX_PASSWORDS);
    gStdDefaultValues.Reload(VAR_INDEX_PASSWORDS);
}

void RunEasyMode() {
    gApplication->ReleaseBackdrops();
    if (const auto page = gSetupExtensions.EasyMode.CreatePage()) {
        Ignore(RunModalLoop(**page, {.Done = [] { return !gEasyModeActive || gApplication->ExitRequested(); },
                                     .TickPeriod = EASY_MODE_TICK_PERIOD}));
    }
    gEasyModeActive = false;
    RepaintFromBackground();
    gApplication->RequestRedraw();
}

void RunSetupLoop() {
    Ignore(ReportStatusCode(EFI_PROGRESS_CODE, INPUT_WAIT_CODE));
    EnterPhase(POST_STATUS_SETUP);
    while (!gApplication->ExitRequested()) {
        if (gEasyModeActive) {
            RunEasyMode();
        }
        Ignore(RunModalLoop(*gApplication, {.Done = [] { return gEasyModeActive || gApplication->ExitRequested(); }}));
    }
}

EFI_STATUS ShowPages() {
    SetScreenGrid({MAX_SCREEN_COLUMNS, MAX_SCREEN_ROWS});
    TRY(LoadSetupState());
    SwitchConsoleToText();
    ApplySetupCustomization();
    CallHooks(HOOK_SETUP_CUSTOMIZE);
    TRY(StartGraphicScreen());
    StartScreenPointer();
    // Easy mode shows the board's settings, which are no part of another driver's call.
    gEasyModeActive = false;
    if (!Forms().SendForm) {
        gSetupExtensions.EasyMode.InitState();
    }
    FindLanguageQuestion();
    const auto application = TRY(Application::Create(ChooseStartPage(gStartPage != 0 ? gStartPage : 1)));
    SetPlatformResetRequest(false);
    gValuesChanged = false;
    application->SetExitRequested(!HasPage(application->CurrentPage()));
    RunSetupLoop();
    return EFI_SUCCESS;
}

// What was booted from setup has asked for setup. The stay that booted it goes on afterwards, so this one borrows its
// pages and values and tears nothing down.
void ShowPagesAgain() {
    gApplication->RestoreAfterBoot();
    RunSetupLoop();
    gApplication->SetExitRequested(false);
    gApplication->ClearForBoot();
}

void ResetMachine() {
    CallHooks(HOOK_BEFORE_RESET);
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

} // namespace

EFI_STATUS RunSetup() {
    EnterPhase(POST_STATUS_ENTER_SETUP);
    NotifyEnteringSetup();
    EFI_STATUS status = EFI_SUCCESS;
    if (gApplication != nullptr) {
        ShowPagesAgain();
    } else {
        SelectStoredStartPage();
        status = ShutDownBrowser(ShowPages());
    }
    // Only now: a request made while setup runs, by a tool or a boot menu inside it, is met by this same stay.
    SetupRequestServed();
    if (gResetOnExit && !IsError(status)) {
        ResetMachine();
    }
    return status;
}

EFI_STATUS LoadSetupState() {
    TRY(BuildFormDatabase());
    RetrieveAllQuestions(gApplication, EFI_BROWSER_ACTION_FORM_OPEN);
    TRY(LoadDefaultCaches());
    TRY(LoadVariableCache(&gStdDefaultValues));
    RetrieveAllQuestions(gApplication, EFI_BROWSER_ACTION_RETRIEVE);
    CompletePasswordRecord();
    return EFI_SUCCESS;
}

void NotifyEnteringSetup() {
    static bool entered = false;
    const bool first = !std::exchange(entered, true);
    if (first) {
        Ignore(InvalidateBgrt());
        CallHooks(HOOK_ENTER_SETUP);
        // A board's handlers may make a check of their own, or none: nobody gets in without this one, which does
        // nothing once someone has logged in.
        CheckPostPassword();
    }
    SignalGuidNotify(EnteringSetupEventGuid);
    if (first) {
        Ignore(ReportStatusCode(EFI_PROGRESS_CODE, USER_SETUP_CODE));
    }
}
