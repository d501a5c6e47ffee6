#include "forms/special_actions.h"

#include "core/post_state.h"
#include "forms/boot_lists.h"
#include "forms/exit_commands.h"
#include "forms/form_screen.h"
#include "forms/question_callback.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "forms/special_lookup.h"
#include "forms/variable_cache.h"

#include <ranges>

namespace {

// Settings that wait for a reset must not meet an operating system, so the user is offered the reset instead.
bool ResetInsteadOfBooting(FormScreen& screen) {
    if (!gResetOnExit) {
        return false;
    }
    RunExitCommand(screen, EXIT_CMD_SAVE_AND_RESET);
    return true;
}

bool BootAnyOf(StringView paths) {
    return std::ranges::any_of(std::views::split(paths, u'|'), [](const auto& path) {
        return !path.empty() && !IsError(GetBootLists().BootFileFromAnyDevice(StringView{path}));
    });
}

bool BootNamedFile(FormScreen& screen, const SpecialQuestionRecord& record) {
    const bool fromVolume = (record.Flags & SPECIAL_FLAG_BOOT_FV_FILE) != 0;
    const bool fromDevices = (record.Flags & SPECIAL_FLAG_BOOT_NAMES) != 0;
    if (!fromVolume && !fromDevices) {
        return false;
    }
    if (ResetInsteadOfBooting(screen)) {
        return true;
    }
    if (gStayInSetup) {
        return false;
    }
    screen.ClearForBoot();
    const bool booted = (fromVolume && !IsError(GetBootLists().BootFvFile(record.VariableGuid))) ||
                        (fromDevices && BootAnyOf(record.Names));
    screen.RestoreAfterBoot();
    if (!booted) {
        screen.Notify(MsgNotFound);
    }
    return booted;
}

void BootOverride(FormScreen& screen, UINT16 item) {
    if (ResetInsteadOfBooting(screen) || gStayInSetup) {
        return;
    }
    screen.ClearForBoot();
    GetBootLists().BootListItem(item);
    screen.RestoreAfterBoot();
}

void OpenLegacyGroup(UINT16 position) {
    auto groups = GetBootLists().Options(OptionList::Boot);
    std::erase_if(groups, [](const ListedOption& option) { return option.Hidden || !option.BbsDeviceType; });
    if (position < groups.size()) {
        gCurrentBbsGroup = groups[position].Number;
    }
    PublishLegacyGroupSize();
}

// The drive passwords are written back unchanged only to run HOOK_QUESTION_CHANGED, through which a board's handler
// reads them again.
void StorePasswordsAgain() {
    if (const auto value = CopyCachedVariable(VAR_INDEX_PASSWORDS2)) {
        Ignore(SetQuestionValue(VAR_INDEX_PASSWORDS2, 0, *value));
    }
}

} // namespace

bool DispatchSpecialQuestion(FormScreen& screen, const ControlRecord& control) {
    const auto special = GetSpecialQuestionValue(control);
    if (!special) {
        return false;
    }
    const SpecialQuestionRecord& record = *special->Record;
    if ((record.Flags & SPECIAL_FLAG_KIND) == 0) {
        return BootNamedFile(screen, record);
    }
    switch (record.Kind) {
    case SpecialKind::BootOption:
        BootOverride(screen, special->Value);
        return true;
    case SpecialKind::ExitCommand:
        RunExitCommand(screen, static_cast<UINT8>(special->Value));
        return true;
    case SpecialKind::FormSetListItem:
        SendChangedCallback(control.HiiHandle, special->Value, record);
        return false;
    case SpecialKind::BbsGroup:
        OpenLegacyGroup(special->Value);
        return false;
    case SpecialKind::ReloadPasswords:
        StorePasswordsAgain();
        return false;
    case SpecialKind::DriverHealthDriver:
        GetBootLists().RefreshDriverHealthControllers(special->Value);
        return false;
    case SpecialKind::DriverHealthController:
        return GetBootLists().ProcessDriverHealthController(ControlRecord{control}, special->Value);
    default:
        return false;
    }
}
