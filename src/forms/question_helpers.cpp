#include "forms/question_helpers.h"

#include "core/hii_strings.h"
#include "forms/conditions.h"
#include "forms/config_routing.h"
#include "forms/form_database.h"
#include "forms/ifr_accessors.h"
#include "forms/order_edit.h"
#include "forms/question_callback.h"
#include "forms/question_value.h"
#include "forms/system_access.h"
#include "forms/variable_cache.h"
#include "strings/common.h"
#include "uefi/variable.h"

namespace {

UINT32 OptionWidth(IfrOpcode option) {
    const IfrType type = option.Get(IFR_OPTION_TYPE);
    return type <= IfrType::Uint64 ? GetTypeWidth(type) : 1;
}

// Only the outermost SUPPRESS_IF inside the question counts.
bool IsSuppressed(const ControlRecord& control, IfrOpcode option) {
    IfrOpcode outermost;
    for (IfrOpcode scope = option.Parent(); scope != control.Opcode; scope = scope.Parent()) {
        if (scope.Op() == IfrOp::SuppressIf) {
            outermost = scope;
        }
    }
    return outermost && EvaluateScopeCondition(control, outermost) != COND_VISIBLE;
}

std::vector<IfrOpcode> VisibleOptions(const ControlRecord& control) {
    std::vector<IfrOpcode> options;
    for (const IfrOpcode opcode : control.Opcode.Descendants()) {
        if (opcode.Op() == IfrOp::OneOfOption && !IsSuppressed(control, opcode)) {
            options.push_back(opcode);
        }
    }
    return options;
}

bool HasValue(const ControlRecord& control) {
    return GetControlValueWidth(control) != 0 && control.ControlType != CONTROL_TEXT;
}

bool LivesInClock(const ControlRecord& control) {
    return (control.ControlType == CONTROL_DATE || control.ControlType == CONTROL_TIME) &&
           (control.Opcode.Get(IFR_KIND_FLAGS) & IFR_CLOCK_STORAGE_MASK) != 0;
}

// A UEFI variable that does not exist reads as zeros.
Result<Buffer<>> ReadStoredSlice(UINT32 index, UINTN offset, UINTN width) {
    const VariableRecord* record = GetVariableRecord(index);
    if (record == nullptr) {
        return EFI_NOT_FOUND;
    }
    if (IsAccessLevelVariable(record->Name, record->VendorGuid)) {
        const Buffer<> level = TRY(AccessLevelValue());
        return Buffer<>::CopyOf(TRY(ByteReader{level}.BytesAt(offset, width)));
    }
    if (IsDirectVariable(index, *record)) {
        const auto whole = GetVariableAlloc(record->Name, record->VendorGuid);
        if (whole.Status() == EFI_NOT_FOUND) {
            return Buffer<>::Allocate(width);
        }
        TRY(whole.Status());
        return Buffer<>::CopyOf(TRY(ByteReader{*whole}.BytesAt(offset, width)));
    }
    if (offset + width > record->Size) {
        return EFI_BAD_BUFFER_SIZE;
    }
    auto slice = TRY(ReadVariableViaConfig(index, offset, width));
    if (slice.size() != width) {
        return EFI_BAD_BUFFER_SIZE;
    }
    return slice;
}

} // namespace

QuestionOptions GetOptionList(const ControlRecord& control) {
    if (control.Opcode.Op() == IfrOp::Checkbox) {
        return {gHiiHandle, {{STR_OPTION_DISABLED, 0}, {STR_OPTION_ENABLED, 1}}};
    }
    QuestionOptions list{control.HiiHandle};
    for (const IfrOpcode option : VisibleOptions(control)) {
        list.Options.push_back({option.Get(IFR_OPTION_TEXT), option.NumberAt(IFR_OPTION_VALUE, OptionWidth(option))});
    }
    return list;
}

UINT32 GetOrderedListElementSize(const ControlRecord& control) {
    const auto options = VisibleOptions(control);
    return options.empty() ? 1 : OptionWidth(options.front());
}

UINT32 GetControlValueWidth(const ControlRecord& control) {
    switch (control.ControlType) {
    case CONTROL_TEXT:
        return sizeof(EFI_STRING_ID);
    case CONTROL_ORDERED_LIST:
        return control.Opcode.Get(IFR_ORDERED_LIST_MAX_CONTAINERS);
    case CONTROL_DATE:
    case CONTROL_TIME:
    case CONTROL_ONE_OF:
    case CONTROL_CHECKBOX:
    case CONTROL_NUMERIC:
    case CONTROL_PASSWORD:
    case CONTROL_STRING:
        return GetQuestionWidth(control.Opcode);
    default:
        return 0;
    }
}

UINT32 GetStorageWidth(const ControlRecord& control) {
    if (control.Opcode.Op() != IfrOp::OrderedList) {
        return GetQuestionWidth(control.Opcode);
    }
    const UINTN width = control.Opcode.Get(IFR_ORDERED_LIST_MAX_CONTAINERS) * GetOrderedListElementSize(control);
    if (!IsOrderVariable(control.VariableIndex)) {
        return width;
    }
    // An order is as long as it has entries: padding would read as option 0.
    const UINTN size = gCurrentValues.Value(control.VariableIndex).size();
    return std::min(width, size - std::min<UINTN>(size, GetQuestionOffset(control)));
}

bool IsPasswordEncoded(const ControlRecord& control) {
    return control.VariableIndex == VAR_INDEX_PASSWORDS || control.VariableIndex == VAR_INDEX_PASSWORDS2;
}

Result<SecretBytes> ReadQuestionText(const ControlRecord& control, EFI_STATUS* readStatus) {
    const UINTN width = GetQuestionWidth(control.Opcode);
    SecretBytes value{TRY(Buffer<>::Allocate(width + sizeof(CHAR16)))};
    const EFI_STATUS status =
        GetQuestionValue(control.VariableIndex, GetQuestionOffset(control), value.Span().first(width));
    if (readStatus != nullptr) {
        *readStatus = status;
    }
    return value;
}

std::optional<UINT32> FindControlByQuestionId(UINT32 pageIndex, UINT16 questionId) {
    for (UINT32 index = 0; const ControlRecord* control = GetPageControl(pageIndex, index); ++index) {
        if ((IsQuestion(control->Opcode.Op()) ? control->Opcode.Get(IFR_QUESTION_ID) : 0) == questionId) {
            return index;
        }
    }
    return {};
}

EFI_STATUS LoadControlValue(FormScreen* screen, const ControlRecord& original) {
    const ControlRecord control = original; // NOLINT(performance-unnecessary-copy-initialization): a driver may free it
    if (!HasValue(control)) {
        return EFI_UNSUPPORTED;
    }
    if (LivesInClock(control)) {
        return EFI_SUCCESS;
    }
    const UINT32 index = control.VariableIndex;
    const UINTN offset = GetQuestionOffset(control);
    const auto stored = ReadStoredSlice(index, offset, GetStorageWidth(control));
    if (!stored) {
        return EFI_SUCCESS;
    }
    auto cached = TRY(Buffer<>::Allocate(stored->size()));
    if (IsError(gCurrentValues.Read(index, offset, cached)) || !std::ranges::equal(cached, *stored)) {
        Ignore(gCurrentValues.WriteStored(index, offset, *stored));
        MarkDisabledPositions(index);
    } else if (control.Has(CONTROL_FLAG_INTERACTIVE)) {
        Ignore(RunQuestionCallback(screen, control, EFI_BROWSER_ACTION_RETRIEVE));
    }
    return EFI_SUCCESS;
}
