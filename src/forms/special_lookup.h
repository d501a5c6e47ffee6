// Recognises the questions that the browser acts on itself: those inside a SUPPRESS_IF or GRAY_OUT_IF that tests a
// variable whose GUID the setup data lists. The value that the condition compares with says what to do.
#pragma once

#include "forms/form_records.h"

#include <optional>

// The value that asks for one control for each item of a list.
constexpr UINT16 SPECIAL_VALUE_LIST = 0xFFFF;

struct SpecialQuestion {
    const SpecialQuestionRecord* Record; // lives as long as the driver
    UINT16 Value;
    UINT32 TestedVariable;
    IfrOpcode Test; // the EQ_ID_VAL or EQ_ID_VAL_LIST
};

std::optional<SpecialQuestion> GetSpecialQuestionValue(const ControlRecord& control);

// Where a special question's test keeps the value that it compares with.
IfrField<UINT16> ComparedValueField(IfrOpcode test);
