// Gives a control opcodes of its own, so that they can differ from the ones that its driver published.
#pragma once

#include "forms/form_records.h"
#include "forms/question_helpers.h"

#include <optional>

struct ControlChanges {
    // An EQ_ID_VAL or EQ_ID_VAL_LIST of one of the control's conditions, and the value that it is to compare with.
    IfrOpcode Test;
    UINT16 ComparedValue = 0;

    std::optional<UINT16> VarStoreInfo;

    // These take the place of all that is in the question's scope. Their values are 16 bits wide.
    std::optional<std::vector<QuestionOption>> Options;
    std::optional<UINTN> DefaultOption;
};

// The new opcodes are the control's conditions around its question, whose prompt and help become the record's.
EFI_STATUS RewriteControl(ControlRecord& control, const ControlChanges& changes);
