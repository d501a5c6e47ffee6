#include "forms/special_controls.h"

#include "core/dynamic_string.h"
#include "forms/control_rewrite.h"
#include "forms/form_database.h"
#include "forms/hii_forms.h"
#include "forms/list_choices.h"
#include "forms/question_callback.h"
#include "forms/question_value.h"
#include "forms/special_lookup.h"
#include "forms/variable_cache.h"
#include "strings/questions.h"
#include "uefi/byte_reader.h"
#include "uefi/format.h"

#include <algorithm>

namespace {

// The question id with which a driver hears that its list is about to be built.
constexpr UINT16 LIST_CALLBACK_ID = 0xFFFE;

const DriverHealthTexts* gDriverHealthTexts = nullptr;

// The variable that lists formsets holds a 32-bit count and then these.
struct [[gnu::packed]] ListedFormSet {
    UINT64 HiiHandle;
    EFI_STRING_ID TitleId;
    EFI_STRING_ID HelpId;
};
static_assert(sizeof(ListedFormSet) == 12);

struct GroupPrompt {
    UINT16 BbsDeviceType;
    EFI_STRING_ID PromptId;
};

constexpr GroupPrompt GROUP_PROMPTS[] = {
    {0x01, STR_FLOPPY_DRIVE_PRIORITIES},  {0x02, STR_HARD_DRIVE_PRIORITIES}, {0x03, STR_OPTICAL_DRIVE_PRIORITIES},
    {0x04, STR_PCMCIA_DEVICE_PRIORITIES}, {0x05, STR_USB_DEVICE_PRIORITIES}, {0x06, STR_NETWORK_DEVICE_PRIORITIES},
    {0x80, STR_BEV_DEVICE_PRIORITIES},
};

std::optional<String> BootItemName(UINT16 index) {
    const auto options = GetBootLists().Options(OptionList::Boot);
    if (index >= options.size() || options[index].Hidden) {
        return std::nullopt;
    }
    return GetBootLists().OptionName(OptionList::Boot, options[index].Number);
}

std::optional<String> LegacyGroupPrompt(UINT16 index) {
    for (const ListedOption& option : GetBootLists().Options(OptionList::Boot)) {
        if (!option.Hidden && option.BbsDeviceType && index-- == 0) {
            const auto* row = std::ranges::find(GROUP_PROMPTS, *option.BbsDeviceType, &GroupPrompt::BbsDeviceType);
            return OwnText(row != std::end(GROUP_PROMPTS) ? row->PromptId : STR_UNKNOWN_DEVICE_PRIORITIES);
        }
    }
    return std::nullopt;
}

std::optional<String> ItemName(SpecialKind kind, UINT16 index) {
    switch (kind) {
    case SpecialKind::BootOption:
        return BootItemName(index);
    case SpecialKind::BbsGroup:
        return LegacyGroupPrompt(index);
    case SpecialKind::DriverHealthDriver:
        return gDriverHealthTexts != nullptr ? gDriverHealthTexts->DriverText(index) : std::nullopt;
    case SpecialKind::DriverHealthController:
        return gDriverHealthTexts != nullptr ? gDriverHealthTexts->ControllerText(index) : std::nullopt;
    default:
        return std::nullopt;
    }
}

void ShowListedFormSet(ControlRecord& ref, UINT16 index) {
    const ByteReader list{gCurrentValues.Value(VAR_INDEX_FORMSET_LIST)};
    const auto entry = list.ReadAt<ListedFormSet>(sizeof(UINT32) + index * sizeof(ListedFormSet));
    if (!entry || index >= list.Peek<UINT32>().value_or(0)) {
        return;
    }
    // The HII database follows a handle as a pointer, and this one comes out of a variable.
    if (const auto handle = reinterpret_cast<EFI_HII_HANDLE>(entry->HiiHandle);
        std::ranges::contains(ListHiiHandles(), handle)) {
        ref.HiiHandle = handle;
        ref.PromptId = entry->TitleId;
        ref.HelpId = entry->HelpId;
    }
}

void LeadToDynamicFormSet(ControlRecord& ref, UINT16 index) {
    for (PageRecord& page : Forms().Pages) {
        if (page.IsListedFormSet() && index-- == 0) {
            const IfrOpcode formSet = Forms().FindFormSet(page.HiiHandle)->Package->First();
            ref.PromptId = InternString(ref.HiiHandle, HiiText(page.HiiHandle, page.TitleId));
            ref.HelpId = InternString(ref.HiiHandle, HiiText(page.HiiHandle, formSet.Get(IFR_FORM_SET_HELP)));
            ref.RefTargetPage = page.PageNumber;
            page.ParentPage = ref.PageNumber;
            Forms().DynamicFormSetParentPage = ref.PageNumber;
            return;
        }
    }
}

EFI_STATUS InitSpecialControl(ControlRecord& ref, SpecialKind kind, UINT16 index) {
    if (kind == SpecialKind::FormSetListItem) {
        ShowListedFormSet(ref, index);
    } else if (kind == SpecialKind::DynamicFormSet) {
        LeadToDynamicFormSet(ref, index);
    } else if (const auto name = ItemName(kind, index)) {
        ref.PromptId = InternString(ref.HiiHandle, *name);
    } else {
        return EFI_SUCCESS;
    }
    return RewriteControl(ref, {});
}

// Fills the prompt's first number field, such as %d or %02x. All else in it is text, whatever it looks like.
void NumberPrompt(ControlRecord& control, UINTN position) {
    constexpr UINTN MAX_FIELD_LENGTH = 4;
    String prompt = HiiText(control.HiiHandle, control.PromptId);
    if (prompt.empty()) {
        control.PromptId = InternString(control.HiiHandle, u" ");
    }
    for (UINTN start = prompt.find(u'%'); start != String::npos; start = prompt.find(u'%', start + 1)) {
        const UINTN end = prompt.find_first_not_of(u"0123456789l", start + 1);
        if (end - start <= MAX_FIELD_LENGTH && end != String::npos && StringView{u"dixX"}.contains(prompt[end])) {
            const UINTN length = end + 1 - start;
            prompt.replace(start, length, Format(prompt.substr(start, length), position));
            control.PromptId = InternString(control.HiiHandle, prompt);
            return;
        }
    }
}

EFI_STATUS FillChoices(ControlRecord& oneOf, SpecialKind kind, UINT16 position) {
    if (kind == SpecialKind::BootOption && oneOf.VariableIndex == VAR_INDEX_BOOT_ORDER) {
        return FillOptionChoices(oneOf, OptionList::Boot, position);
    }
    if (kind == SpecialKind::DriverOrder && oneOf.VariableIndex == VAR_INDEX_DRIVER_ORDER) {
        return FillOptionChoices(oneOf, OptionList::Driver, position);
    }
    if (kind == SpecialKind::BbsGroup) {
        return FillBbsDeviceChoices(oneOf, position);
    }
    return kind == SpecialKind::Language ? FillLanguageChoices(oneOf) : EFI_SUCCESS;
}

// `item` counts the list's hidden options too; `position` does not.
Result<ControlRecord> MakeListItem(ControlRecord control, const SpecialQuestion& special, UINT16 item,
                                   UINT16 position) {
    if (control.ControlType != CONTROL_ONE_OF) {
        TRY(RewriteControl(control, {.Test = special.Test, .ComparedValue = item}));
        if (control.ControlType == CONTROL_REF) {
            TRY(InitSpecialControl(control, special.Record->Kind, item));
        }
        return control;
    }
    const bool isOrder =
        special.TestedVariable == VAR_INDEX_BOOT_MANAGER || special.TestedVariable == VAR_INDEX_DRIVER_MANAGER;
    const UINT16 slot = isOrder ? position : item;
    NumberPrompt(control, position + 1);
    TRY(RewriteControl(control, {.Test = special.Test, .ComparedValue = slot, .VarStoreInfo = slot * sizeof(UINT16)}));
    TRY(FillChoices(control, special.Record->Kind, position));
    return control;
}

UINT16 CountListItems(UINT32 testedVariable) {
    if (testedVariable == VAR_INDEX_FORMSET_LIST) {
        RefreshVariableCacheEntry(testedVariable);
    }
    if (Forms().Variables[testedVariable].Name == u"PlatformLangCodes") {
        return 1;
    }
    return GetQuestionNumber(testedVariable, 0, sizeof(UINT16)).value_or(0);
}

// The options behind a list whose hidden ones get no control. The questions that add and delete options show them all.
std::vector<ListedOption> OptionsThatMayBeHidden(const ControlRecord& control, UINT32 testedVariable) {
    constexpr UINT32 EDITING_VARIABLES[] = {VAR_INDEX_ADD_BOOT_OPTION, VAR_INDEX_DELETE_BOOT_OPTION,
                                            VAR_INDEX_ADD_DRIVER_OPTION, VAR_INDEX_DELETE_DRIVER_OPTION};
    if (std::ranges::contains(EDITING_VARIABLES, control.VariableIndex)) {
        return {};
    }
    if (testedVariable == VAR_INDEX_BOOT_MANAGER || testedVariable == VAR_INDEX_BOOT_NOW_COUNT) {
        return GetBootLists().Options(OptionList::Boot);
    }
    if (testedVariable == VAR_INDEX_DRIVER_MANAGER) {
        return GetBootLists().Options(OptionList::Driver);
    }
    return {};
}

void BuildSpecialControl(const ControlRecord& pattern, const SpecialQuestion& special,
                         std::vector<ControlRecord>& out) {
    if ((special.Record->Flags & SPECIAL_FLAG_CALLBACK_FIRST) != 0) {
        SendChangedCallback(pattern.HiiHandle, LIST_CALLBACK_ID, *special.Record);
    }
    const UINT16 count = CountListItems(special.TestedVariable);
    const auto options = OptionsThatMayBeHidden(pattern, special.TestedVariable);
    UINT16 position = 0;
    for (UINT16 item = 0; item < count; ++item) {
        if (item < options.size() && options[item].Hidden) {
            continue;
        }
        if (auto control = MakeListItem(pattern, special, item, position++)) {
            out.push_back(std::move(*control));
        }
    }
}

} // namespace

void SetDriverHealthTexts(const DriverHealthTexts& texts) {
    gDriverHealthTexts = &texts;
}

bool HasSpecialControls(UINT32 pageIndex) {
    const PageRecord* page = GetPageRecord(pageIndex);
    return page != nullptr && std::ranges::any_of(page->Controls, [](const ControlRecord& control) {
               return GetSpecialQuestionValue(control).has_value();
           });
}

std::vector<ControlRecord> ListPageControls(UINT32 pageIndex) {
    std::vector<ControlRecord> controls;
    for (UINT32 index = 0; const ControlRecord* record = GetPageControl(pageIndex, index); ++index) {
        ControlRecord control = *record;
        const auto special = GetSpecialQuestionValue(control);
        if (special && special->Value == SPECIAL_VALUE_LIST) {
            BuildSpecialControl(control, *special, controls);
            continue;
        }
        if (special && control.ControlType == CONTROL_REF) {
            Ignore(InitSpecialControl(control, special->Record->Kind, special->Value));
        }
        controls.push_back(std::move(control));
    }
    return controls;
}
