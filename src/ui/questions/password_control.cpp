#include "ui/questions/password_control.h"

#include "forms/ifr_accessors.h"
#include "forms/password_check.h"
#include "forms/question_helpers.h"
#include "strings/common.h"
#include "strings/questions.h"
#include "uefi/secret.h"
#include "uefi/text.h"
#include "ui/question_events.h"
#include "ui/questions/question_change.h"
#include "ui/screen_mode.h"
#include "widgets/message_box.h"
#include "widgets/text_entry_popup.h"

namespace {

constexpr MessageRecord MsgInvalidPassword{STR_ERROR, STR_INVALID_PASSWORD};
constexpr MessageRecord MsgInvalidInputRange{STR_ERROR, STR_INVALID_INPUT_RANGE};

EFI_STATUS Refuse(const MessageRecord& reason) {
    ShowMessageBoxModal(CurrentDialogLook(), reason, MSGBOX_TYPE_OK);
    return EFI_ACCESS_DENIED;
}

} // namespace

EFI_STATUS PasswordControl::Draw() {
    const bool greyed = TRY(IsGreyed());
    DrawThemeIcon();
    DrawPrompt(greyed);
    return EFI_SUCCESS;
}

EFI_STATUS PasswordControl::HandleAction(ActionRecord& action) {
    if (IsReadOnly() || !IsChosenBy(action)) {
        return NOT_HANDLED;
    }
    Ignore(RunPasswordDialog());
    return EFI_SUCCESS;
}

EFI_STATUS PasswordControl::PromptTextEntry(EFI_STRING_ID title, String& text) const {
    TRY(RunTextInputBox(CurrentDialogLook(), title, GetQuestionMaximum(ControlInfo.Opcode), true, text));
    if (IsPasswordEncoded(ControlInfo)) {
        for (CHAR16& character : text) {
            character = ToUpper(character);
        }
    }
    return EFI_SUCCESS;
}

EFI_STATUS PasswordControl::AskCurrentPassword() const {
    SecretBytes stored = TRY(ReadStoredPassword(ControlInfo));
    if (!IsPasswordSet(stored.Characters())) {
        return EFI_SUCCESS;
    }
    SecretString typed;
    TRY(PromptTextEntry(STR_ENTER_CURRENT_PASSWORD, typed));
    return CheckPassword(stored.Characters(), typed, IsPasswordEncoded(ControlInfo)) ? EFI_SUCCESS
                                                                                     : Refuse(MsgInvalidPassword);
}

EFI_STATUS PasswordControl::RunPasswordDialog() const {
    TRY(AskCurrentPassword());
    SecretString password;
    TRY(PromptTextEntry(STR_CREATE_NEW_PASSWORD, password));
    if (!password.empty() && password.size() < GetQuestionMinimum(ControlInfo.Opcode)) {
        return Refuse(MsgInvalidInputRange);
    }
    SecretString confirmation;
    TRY(PromptTextEntry(STR_CONFIRM_NEW_PASSWORD, confirmation));
    if (confirmation != password) {
        return Refuse(MsgInvalidPassword);
    }
    Ignore(ChangeQuestion(
        ControlInfo, [&] { OnPasswordChanged(ControlInfo, password); }, NumericChange::Typed, StringView{password}));
    return EFI_SUCCESS;
}
