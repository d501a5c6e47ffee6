#include "easymode/easy_hot_keys.h"

#include "core/hooks.h"
#include "easymode/easy_mode.h"
#include "easymode/easy_page.h"
#include "forms/setup_commands.h"
#include "forms/variable_cache.h"
#include "strings/easy.h"
#include "ui/hot_keys.h"
#include "widgets/message_box.h"

namespace {

constexpr MessageRecord EasyHelpMessage{STR_EASY_HELP, STR_EASY_HELP_KEYS};

constexpr HotKeyRow EasyHotKeyTable[] = {
    {{SCAN_F10}, EasySaveAndExit}, {{SCAN_F7}, EasyDiscardChanges},     {{SCAN_F9}, EasyLoadDefaults},
    {{SCAN_F1}, ShowEasyModeHelp}, {{SCAN_F6}, ToggleEasyAdvancedMode}, {{SCAN_ESC}, HandleEscapeExit},
};

} // namespace

bool RunEasyHotKey(ActionRecord& action) {
    return std::ranges::any_of(EasyHotKeyTable, [&](const HotKeyRow& row) {
        return Handled(KeyBinding{row.Key, row.Handler}.HandleAction(action));
    });
}

void EasySaveAndExit() {
    OnKeySaveAndReset();
    RefreshEasyPage();
}

void EasyDiscardChanges() {
    DiscardChanges(true);
    RefreshEasyPage();
}

void EasyLoadDefaults() {
    CallHooks(HOOK_LOAD_DEFAULTS, ForwardLoadDefaults, gStdDefaultValues, &MsgLoadDefaults);
    RefreshEasyPage();
}

void ShowEasyModeHelp() {
    ShowMessageBoxModal(EasyHelpMessage, MSGBOX_TYPE_OK);
}
