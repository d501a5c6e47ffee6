// The row of a TEXT statement: a prompt, and perhaps a second text beside it. Both are read anew for every drawing.
#pragma once

#include "widgets/question_row.h"

class TextControl : public QuestionRow {
public:
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool /*focus*/) override { return false; }
};
