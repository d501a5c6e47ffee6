#include "forms/special_actions.h"

#include "core/post_state.h"
#include "forms/boot_lists.h"
#include "forms/exit_commands.h"
#include "forms/question_callback.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "forms/special_lookup.h"
#include "forms/variable_cache.h"

#include <ranges>

namespace {

// Settings that wait for a reset must not meet an operating system, so the user is offered the reset instead.
bool ResetInsteadOfBooting() {
    if (!gResetOnExit) {
        return false;
    }
    RunExitCommand(EXIT_CMD_SAVE_AND_RESET);
    return true;
}

bool BootAnyOf(StringView paths) {
    return std::ranges::any_of(std::views::split(paths, u'|'), [](const auto& path) {
        return !path.empty() && !IsError(GetBootLists().BootFileFromAnyDevice(StringView{path}));
    });
}

bool BootNamedFile(const SpecialQuestionRecord& record) {
    const bool fromVolume = (record.Flags & SPECIAL_FLAG_BOOT_FV_FILE) != 0;
    const bool fromDevices = (record.Flags & SPECIAL_FLAG_BOOT_NAMES) != 0;
    if (!fromVolume && !fromDevices) {
        return false;
    }
    if (ResetInsteadOfBooting()) {
        return true;
    }
    if (gStayInSetup) {
        return false;
    }
    gFormScreen->ClearForBoot();
    const bool booted = (fromVolume && !IsError(GetBootLists().BootFvFile(record.VariableGuid))) ||
                        (fromDevices && BootAnyOf(record.Names));
    gFormScreen->RestoreAfterBoot();
    if (!booted) {
        gFormScreen->Notify(MsgNotFound);
    }
    return booted;
}

void BootOverride(UINT16 item) {
    if (ResetInsteadOfBooting() || gStayInSetup) {
        return;
    }
    gFormScreen->ClearForBoot();
    GetBootLists().BootListItem(item);
    gFormScreen->RestoreAfterBoot();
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

bool DispatchSpecialQuestion(const ControlRecord& control) {
    const auto special = GetSpecialQuestionValue(control);
    if (!special || gFormScreen == nullptr) {
        return false;
    }
    const SpecialQuestionRecord& record = *special->Record;
    if ((record.Flags & SPECIAL_FLAG_KIND) == 0) {
        return BootNamedFile(record);
    }
    switch (record.Kind) {
    case SpecialKind::BootOption:
        BootOverride(special->Value);
        return true;
    case SpecialKind::ExitCommand:
        RunExitCommand(static_cast<UINT8>(special->Value));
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
