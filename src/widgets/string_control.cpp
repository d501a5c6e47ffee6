#include "widgets/string_control.h"

#include "forms/ifr_accessors.h"
#include "forms/prompt_options.h"
#include "forms/question_helpers.h"
#include "uefi/secret.h"

namespace {

constexpr CHAR16 LAST_ASCII_CHARACTER = 127;

} // namespace

EFI_STATUS StringControl::Initialize(const ControlRecord& record) {
    TRY(EditControl::Initialize(record));
    // A text question's maximum leaves no room for a terminator, and its driver keeps every character of it.
    TRY(InitializeField(GetQuestionWidth(record.Opcode) / sizeof(CHAR16), true));
    Masked = record.Opcode.Op() == IfrOp::Password || ReadPromptOptions(record).Masked;
    return LoadValue();
}

EFI_STATUS StringControl::LoadValue() {
    // A question without a value is an empty one.
    SecretBytes value = TRY(ReadQuestionText(ControlInfo));
    SetText(value.Characters().data());
    return EFI_SUCCESS;
}

EFI_STATUS StringControl::Draw() {
    if (HasQuestion() && !IsEditing()) {
        TRY(LoadValue());
    }
    return EditControl::Draw();
}

EFI_STATUS StringControl::HandleAction(ActionRecord& action) {
    if (action.IsPointer()) {
        return HandleClick(action);
    }
    if (!action.IsKey()) {
        return EditControl::HandleAction(action);
    }
    switch (action.Code()) {
    case ACTION_ABORT:
        return IsEditing() ? EditControl::HandleAction(action) : NOT_HANDLED;
    case ACTION_UP:
    case ACTION_DOWN:
    case ACTION_PAGE_UP:
    case ACTION_PAGE_DOWN:
        Ignore(CommitEdit());
        return NOT_HANDLED;
    case ACTION_LEFT:
    case ACTION_RIGHT:
    case ACTION_SELECT:
    case ACTION_HOME:
    case ACTION_END:
    case ACTION_BACKSPACE:
    case ACTION_DELETE:
        return EditControl::HandleAction(action);
    default:
        const CHAR16 character = action.Key.UnicodeChar;
        return character >= u' ' && character <= LAST_ASCII_CHARACTER ? EditControl::HandleAction(action) : NOT_HANDLED;
    }
}
