#include "post/post_screen.h"

#include "boot/hot_key_options.h"
#include "core/hooks.h"
#include "core/languages.h"
#include "core/post_messages.h"
#include "core/post_state.h"
#include "core/text_modes.h"
#include "forms/password_record.h"
#include "graphics/graphics_output.h"
#include "graphics/logo_screen.h"
#include "graphics/saved_screen.h"
#include "graphics/video_modes.h"
#include "post/console_arrival.h"
#include "post/post_keys.h"
#include "post/post_logo.h"
#include "post/post_progress_bar.h"
#include "post/sign_on.h"
#include "post/text_post_screen.h"
#include "uefi/tables.h"

namespace {

bool IsLogoVisible() {
    return gLogoScreenShown && gGraphicsOutput != nullptr;
}

void FitGridToConsole() {
    const auto console = QueryConsoleGrid();
    if (console && ScreenGrid().ExceedsBothWays(*console)) {
        ShrinkScreenBufferWidth(console->Columns);
        SetScreenGrid(*console);
    } else if (console && console->ExceedsBothWays(ScreenGrid()) && !gLogoScreenShown) {
        SetConsoleTextMode();
    }
}

void ShowLogoScreen() {
    EnterPhase(POST_STATUS_LOGO);
    SetConsoleScreenMode(EfiConsoleControlScreenGraphics);
    CallHooks(HOOK_DRAW_POST_LOGO, DrawPostLogo);
    SignalConsoleInputReady();
    gPostProgressBar.Show();
}

void ShowTextScreen() {
    if (gST->ConOut != nullptr) {
        ClearLogoScreen();
        RedrawPostScreen();
    }
}

SavedScreen SaveGraphicsScreen() {
    LocateGraphicsOutput();
    return IsLogoVisible() ? SaveWholeScreen() : SavedScreen{};
}

// For after a hook handler that has used the screen, perhaps in another mode.
void RestoreGraphicsScreen(SavedScreen saved) {
    if (!saved.Pixels.empty()) {
        SetConsoleScreenMode(EfiConsoleControlScreenGraphics);
        if (GetGraphicsResolution().value_or(Size{}) != saved.Resolution) {
            Ignore(SetNearestGraphicsMode(saved.Resolution));
        }
        RestoreWholeScreen(std::move(saved));
    }
    if (!IsLogoVisible()) {
        ShowTextScreen();
    }
}

} // namespace

void InitPostScreen() {
    BuildLanguageList();
    ChooseQuietBoot(ReadPasswordRecord().value_or(PasswordRecord{}).QuietBoot);
    FitGridToConsole();
    ShowSignOn();
    if (IsLogoVisible()) {
        ShowLogoScreen();
    }
    // A handler of the logo's hook may have asked for the text screen, or taken the logo down.
    if (!IsLogoVisible()) {
        ShowTextScreen();
    }
    if (gST->ConOut != nullptr) {
        CallHooks(HOOK_POST_SCREEN_READY);
    }
}

void ShowPostPrompts() {
    EnumerateHotKeyOptions();
    SavedScreen saved = SaveGraphicsScreen();
    if (CallPostMessageHooks()) {
        RestoreGraphicsScreen(std::move(saved));
    }
    StartPostKeyTimer();
}
