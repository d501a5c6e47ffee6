// What the controls need to know of one question beyond its opcode's fields: its options, its width and its stored
// value.
#pragma once

#include "uefi/result.h"
#include "uefi/secret.h"

#include <optional>
#include <vector>

class FormScreen;
struct ControlRecord;

struct QuestionOption {
    EFI_STRING_ID TextId = 0;
    UINT64 Value = 0;

    bool operator==(const QuestionOption&) const = default;
};

struct QuestionOptions {
    EFI_HII_HANDLE HiiHandle = nullptr; // of the texts
    std::vector<QuestionOption> Options;
};

// The options that are not suppressed, in form order. A checkbox has "Disabled" and "Enabled".
QuestionOptions GetOptionList(const ControlRecord& control);
// By the first option that is not suppressed; 1 without one.
UINT32 GetOrderedListElementSize(const ControlRecord& control);

// By control type. That of an ordered list counts its elements.
UINT32 GetControlValueWidth(const ControlRecord& control);
// The bytes that any question, an ordered list too, takes in its variable.
UINT32 GetStorageWidth(const ControlRecord& control);

bool IsPasswordEncoded(const ControlRecord& control);

// A text question's value with a NUL after it, in memory that wipes it. Zeros where the value cannot be read, and then
// `readStatus`, if given, says why; EFI_OUT_OF_RESOURCES only when there is no room for it.
Result<SecretBytes> ReadQuestionText(const ControlRecord& control, EFI_STATUS* readStatus = nullptr);

// The control's position on the page. Statements count as id 0.
std::optional<UINT32> FindControlByQuestionId(UINT32 pageIndex, UINT16 questionId);

// Brings the cached value of one question up to date with storage or, when it is, asks the question's driver for a
// newer one, which it gives on `screen`. EFI_UNSUPPORTED for a control without a value.
EFI_STATUS LoadControlValue(FormScreen* screen, const ControlRecord& control);
