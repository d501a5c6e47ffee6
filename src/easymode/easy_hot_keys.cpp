#include "easymode/easy_hot_keys.h"

#include "core/hooks.h"
#include "easymode/easy_mode.h"
#include "easymode/easy_page.h"
#include "forms/form_screen.h"
#include "forms/setup_commands.h"
#include "forms/variable_cache.h"
#include "strings/easy.h"
#include "ui/application.h"
#include "ui/hot_keys.h"
#include "ui/screen_mode.h"
#include "widgets/message_box.h"

namespace {

constexpr MessageRecord EasyHelpMessage{STR_EASY_HELP, STR_EASY_HELP_KEYS};

constexpr HotKeyRow EasyHotKeyTable[] = {
    {{SCAN_F10}, [](FormScreen&) { EasySaveAndExit(); }},       {{SCAN_F7}, [](FormScreen&) { EasyDiscardChanges(); }},
    {{SCAN_F9}, [](FormScreen&) { EasyLoadDefaults(); }},       {{SCAN_F1}, [](FormScreen&) { ShowEasyModeHelp(); }},
    {{SCAN_F6}, [](FormScreen&) { ToggleEasyAdvancedMode(); }}, {{SCAN_ESC}, HandleEscapeExit},
};

} // namespace

bool RunEasyHotKey(ActionRecord& action) {
    return std::ranges::any_of(EasyHotKeyTable, [&](const HotKeyRow& row) {
        return Handled(KeyBinding{row.Key, [&] { row.Handler(*gApplication); }}.HandleAction(action));
    });
}

void EasySaveAndExit() {
    OnKeySaveAndReset(*gApplication);
    RefreshEasyPage();
}

void EasyDiscardChanges() {
    DiscardChanges(gApplication, true);
    RefreshEasyPage();
}

void EasyLoadDefaults() {
    // Whoever may not load the defaults on the advanced pages may not do so here either.
    if (!IsLoadDefaultsKeyAllowed()) {
        return;
    }
    LoadStandardDefaults(gApplication);
    RefreshEasyPage();
}

void ShowEasyModeHelp() {
    ShowMessageBoxModal(CurrentDialogLook(), EasyHelpMessage, MSGBOX_TYPE_OK);
}
