// What the controls, the variable cache and the parser need to know of an opcode. Each gives 0 for an opcode that has
// no such field, and for no opcode.
#pragma once

#include "forms/form_records.h"

#include <vector>

// Has the question header: an id, a varstore and flags.
bool IsQuestion(IfrOp op);
// SUPPRESS_IF, GRAY_OUT_IF, DISABLE_IF or a check.
bool IsCondition(IfrOp op);
// INCONSISTENT_IF or NO_SUBMIT_IF.
bool IsCheck(IfrOp op);
// An ACTION whose SUPPRESS_IF compares with 11: its driver is called regularly to rewrite the prompt.
bool IsLiveAction(IfrOpcode action);

EFI_STRING_ID GetHelpStringId(IfrOpcode opcode);
// Of a question or a reset button.
EFI_STRING_ID GetPromptStringId(IfrOpcode opcode);
// Of a form, a subtitle or a formset.
EFI_STRING_ID GetTitleStringId(IfrOpcode opcode);

// A numeric's limits, or the limits of a string's or a password's length.
UINT64 GetQuestionMinimum(IfrOpcode opcode);
UINT64 GetQuestionMaximum(IfrOpcode opcode);
// The bytes that the question takes in its variable; 0 for an ordered list.
UINT32 GetQuestionWidth(IfrOpcode opcode);
// Where they begin; 0 in a name/value varstore.
UINT32 GetQuestionOffset(const ControlRecord& control);

// The bytes of a value of this type; 0 for the types without a fixed size.
UINT32 GetTypeWidth(IfrType type);
ControlKind GetCheckboxControlType(IfrOpcode checkbox);

// The conditions around a control, outermost first. For a check, the check itself is the last.
std::vector<IfrOpcode> GetEnclosingConditions(const ControlRecord& control);
