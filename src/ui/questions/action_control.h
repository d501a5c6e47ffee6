// The row of an ACTION question: a command of its driver.
#pragma once

#include "widgets/question_row.h"

class ActionControl : public QuestionRow {
public:
    EFI_STATUS Initialize(const ControlRecord& record) override;
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

private:
    void Run() const;
    EFI_STATUS Tick();

    UINT8 RefreshCountdown = 0;
};
