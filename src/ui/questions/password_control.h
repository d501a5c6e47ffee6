// The row of a PASSWORD question, and the dialog that sets, changes or clears the password.
#pragma once

#include "widgets/question_row.h"

class PasswordControl : public QuestionRow {
public:
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    // These fail when the user cancels or is refused.
    EFI_STATUS RunPasswordDialog() const;
    EFI_STATUS AskCurrentPassword() const;
    EFI_STATUS PromptTextEntry(EFI_STRING_ID title, String& text) const;
};
