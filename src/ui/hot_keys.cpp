#include "ui/hot_keys.h"

#include "core/hii_strings.h"
#include "forms/form_database.h"
#include "forms/form_screen.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "protocols/setup_signals.h"
#include "strings/pages.h"
#include "uefi/protocol.h"
#include "ui/setup_extensions.h"
#include "widgets/general_help.h"
#include "widgets/screen_capture.h"

namespace {

constinit bool gLoadDefaultsKeyLocked = false;

bool IsOffRootPage(const FormScreen& screen) {
    return screen.CurrentPage() != 0;
}

// Every row of a key runs, in this order: F12 saves the screen first and then tells other drivers. F11, the boot menu
// at power-on, is taken and does nothing, so that a board's HOOK_UNHANDLED_KEY never sees it.
constexpr HotKeyRow HOT_KEYS[] = {
    {{SCAN_F12}, [](FormScreen&) { ScreenCapture(); }},
    {{SCAN_F10}, OnKeySaveAndReset},
    {{SCAN_F7}, OnKeyDiscard},
    {{SCAN_F9}, OnKeyLoadDefaults, IsLoadDefaultsKeyAllowed},
    {{SCAN_F1}, OnKeyHelp},
    {{SCAN_ESC}, HandleEscapeExit},
    {{SCAN_F12}, [](FormScreen&) { SignalGuidNotify(CaptureKeyEventGuid); }},
    {{SCAN_F11}, [](FormScreen&) {}},
    {{SCAN_F6}, [](FormScreen&) { gSetupExtensions.EasyMode.Toggle(); }},
    {{SCAN_F5}, [](FormScreen&) { gSetupExtensions.Favorites.Toggle(); }},
};

} // namespace

void LockLoadDefaultsKey() {
    gLoadDefaultsKeyLocked = true;
}

bool IsLoadDefaultsKeyAllowed() {
    return !gLoadDefaultsKeyLocked;
}

bool IsHotKey(const KeyRecord& key) {
    return std::ranges::any_of(HOT_KEYS,
                               [&](const HotKeyRow& row) { return row.IsAllowedNow() && row.Key.Matches(key); });
}

bool RunHotKey(const ActionRecord& action, FormScreen& screen) {
    bool found = false;
    for (const HotKeyRow& row : HOT_KEYS) {
        if (!row.IsAllowedNow()) {
            continue;
        }
        ActionRecord offered = action;
        found |= Handled(KeyBinding{row.Key, [&] { row.Handler(screen); }}.HandleAction(offered));
    }
    return found;
}

void HandleEscapeExit(FormScreen& screen) {
    if (!Forms().SendForm) {
        screen.SetExitRequested(DiscardChangesAndExit(&screen));
    } else if (gValuesChanged) {
        screen.Notify({STR_UNSAVED_WARNING, STR_UNSAVED_CHANGES});
    } else {
        screen.SetExitRequested(true);
    }
}

void OnKeySaveAndReset(FormScreen& screen) {
    screen.SetExitRequested(SaveChangesAndReset(&screen));
}

void OnKeyDiscard(FormScreen& screen) {
    if (IsOffRootPage(screen)) {
        DiscardChanges(&screen, true);
    }
}

void OnKeyLoadDefaults(FormScreen& screen) {
    if (IsOffRootPage(screen)) {
        LoadStandardDefaults(&screen);
    }
}

void OnKeyHelp(FormScreen& screen) {
    if (IsOffRootPage(screen)) {
        screen.Notify(MsgGeneralHelp);
    }
}
