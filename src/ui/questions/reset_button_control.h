// The row of a RESET_BUTTON, which gives the questions of its page one set of their defaults.
#pragma once

#include "widgets/question_row.h"

class ResetButtonControl : public QuestionRow {
public:
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
};
