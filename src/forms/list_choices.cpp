#include "forms/list_choices.h"

#include "core/dynamic_string.h"
#include "core/languages.h"
#include "forms/control_rewrite.h"
#include "forms/legacy_dev_order.h"
#include "strings/common.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QuestionOption DisabledOption(const ControlRecord& control, OptionList list) {
    return {InternString(control.HiiHandle, OwnText(STR_OPTION_DISABLED)), GetBootLists().DisabledMarker(list)};
}

// The browser's own id that stands for a driver's string. HII never frees an id, so the answer is always the same.
EFI_STRING_ID OwnIdFor(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
    struct Copy {
        std::pair<EFI_HII_HANDLE, EFI_STRING_ID> Original;
        EFI_STRING_ID OwnId;
    };
    static std::vector<Copy> copies;
    if (const auto known = std::ranges::find(copies, std::pair{handle, id}, &Copy::Original); known != copies.end()) {
        return known->OwnId;
    }
    const EFI_STRING_ID ownId = AddStringAllLanguages(gHiiHandle, u" ");
    if (ownId != NO_STRING) {
        copies.push_back({{handle, id}, ownId});
    }
    return ownId;
}

// In each language.
EFI_STRING_ID CopyToOwnStrings(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
    const EFI_STRING_ID copy = OwnIdFor(handle, id);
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
    const UINTN offset = group->OrderOffset + LegacyOrderEntry::HEADER_SIZE + control.Opcode.Get(IFR_VARSTORE_INFO);
    return RewriteControl(control,
                          {.VarStoreInfo = offset, .Options = std::move(choices), .DefaultOption = defaultPosition});
}

EFI_STATUS FillLanguageChoices(ControlRecord& control) {

    std::vector<QuestionOption> choices;
    for (Language& language : LanguageList()) {
        if (language.NameStringId == 0) {
            language.NameStringId = InternString(gHiiHandle, language.LanguageName);
        }
        choices.push_back({language.NameStringId, choices.size()});
    }
    control.PromptId = CopyToOwnStrings(control.HiiHandle, control.PromptId);
    control.HelpId = CopyToOwnStrings(control.HiiHandle, control.HelpId);
    control.HiiHandle = gHiiHandle;
    return RewriteControl(control, {.Options = std::move(choices)});
}
