#include "forms/list_choices.h"

#include "core/dynamic_string.h"
#include "core/languages.h"
#include "forms/control_rewrite.h"
#include "strings/common.h"

namespace {

// A group's entry in LegacyDevOrder begins with its device type and its length.
constexpr UINTN LEGACY_GROUP_HEADER_SIZE = sizeof(UINT32) + sizeof(UINT16);

QuestionOption DisabledOption(const ControlRecord& control, OptionList list) {
    return {InternString(control.HiiHandle, OwnText(STR_OPTION_DISABLED)), GetBootLists().DisabledMarker(list)};
}

// Copies a string, in each language, to the browser's own id `copy`, which is made when it is 0.
EFI_STRING_ID CopyToOwnStrings(EFI_HII_HANDLE handle, EFI_STRING_ID id, EFI_STRING_ID& copy) {
    if (copy == 0 || copy == NO_STRING) {
        copy = AddStringAllLanguages(gHiiHandle, u" ");
    }
    for (const Language& language : LanguageList()) {
        SetHiiString(gHiiHandle, copy, language.AsciiCode, GetHiiString(handle, id, language.AsciiCode).value_or(u""));
    }
    return copy;
}

} // namespace

EFI_STATUS FillOptionChoices(ControlRecord& control, OptionList list, UINTN defaultPosition) {
    std::vector<QuestionOption> choices;
    for (const ListedOption& option : GetBootLists().Options(list)) {
        if (!option.Hidden) {
            choices.push_back(
                {InternString(control.HiiHandle, GetBootLists().OptionName(list, option.Number)), option.Number});
        }
    }
    choices.push_back(DisabledOption(control, list));
    return RewriteControl(control, {.Options = std::move(choices), .DefaultOption = defaultPosition});
}

EFI_STATUS FillBbsDeviceChoices(ControlRecord& control, UINTN defaultPosition) {
    const auto group = CurrentLegacyGroup();
    if (!group) {
        return EFI_NOT_FOUND;
    }
    std::vector<QuestionOption> choices;
    choices.reserve(group->Devices.size() + 1);
    for (const LegacyDevice& device : group->Devices) {
        choices.push_back({InternString(control.HiiHandle, device.Name), device.BbsIndex});
    }
    choices.push_back(DisabledOption(control, OptionList::Boot));
    const UINTN offset = group->OrderOffset + LEGACY_GROUP_HEADER_SIZE + control.Opcode.Get(IFR_VARSTORE_INFO);
    return RewriteControl(control,
                          {.VarStoreInfo = offset, .Options = std::move(choices), .DefaultOption = defaultPosition});
}

EFI_STATUS FillLanguageChoices(ControlRecord& control) {
    static EFI_STRING_ID ownPrompt = 0;
    static EFI_STRING_ID ownHelp = 0;

    std::vector<QuestionOption> choices;
    for (Language& language : LanguageList()) {
        if (language.NameStringId == 0) {
            language.NameStringId = InternString(gHiiHandle, language.LanguageName);
        }
        choices.push_back({language.NameStringId, choices.size()});
    }
    control.PromptId = CopyToOwnStrings(control.HiiHandle, control.PromptId, ownPrompt);
    control.HelpId = CopyToOwnStrings(control.HiiHandle, control.HelpId, ownHelp);
    control.HiiHandle = gHiiHandle;
    return RewriteControl(control, {.Options = std::move(choices)});
}
