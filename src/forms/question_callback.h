// Reports a question to the driver that owns it. Each function works on its own copy of the record, because the driver
// may replace or remove its forms, and with them the caller's control, before it returns.
#pragma once

#include "forms/form_records.h"
#include "uefi/secret.h"
#include "uefi/status.h"

#include <concepts>
#include <optional>

class FormScreen;
struct SpecialQuestionRecord;

// `screen` is the setup screen that shows the question, or null where none runs. What a driver asks for in return (to
// save, discard, leave the page or exit) is carried out on it; with no screen, such a request is ignored.

// One call of the driver's Callback, and then whatever the driver asked for in return. `action` is an
// EFI_BROWSER_ACTION and `type` the IFR type of `value`.
EFI_STATUS CallConfigAccessCallback(FormScreen* screen, const ControlRecord& control, UINTN action, UINT8 type,
                                    void* value);

// Sends the question's cached value and stores what the driver makes of it. EFI_BROWSER_ACTION_CHANGED is sent as
// CHANGING and, unless the driver refuses the value, as CHANGED; the other actions are RETRIEVE, FORM_OPEN, FORM_CLOSE
// and the two DEFAULT ones. A numeric question's callback gets `numericType` as its type.
EFI_STATUS RunQuestionCallback(FormScreen* screen, const ControlRecord& control, UINTN action, UINT8 numericType = 0);

// What a question holds at one time. One position of an order cannot change without others moving, so of an order this
// is the whole variable.
struct QuestionSnapshot {
    UINT32 VariableIndex = NO_VARIABLE;
    UINTN Offset = 0;
    SecretBytes Value;

    static Result<QuestionSnapshot> Of(const ControlRecord& control);
    void Restore() const;
};

// How an edit reaches the question's driver.
struct QuestionEdit {
    // A numeric question's driver gets this in place of the value's type.
    UINT8 NumericType = 0;
    // The text that was typed for a password question, which its driver gets in place of the encoded form that the
    // current values hold.
    std::optional<StringView> TypedPassword;
};

// Reports an edit to a question's driver: CHANGING with `before` in the cache, and unless the driver refuses the value,
// CHANGED with the new one. A refusal leaves `before`.
EFI_STATUS ReportQuestionEdit(FormScreen* screen, const ControlRecord& control,
                              const std::optional<QuestionSnapshot>& before, const QuestionEdit& edit);

// `store` puts the new value into the current values. A question that is not interactive is only stored.
template <std::invocable Store>
EFI_STATUS ChangeQuestionValue(FormScreen* screen, const ControlRecord& question, Store store,
                               const QuestionEdit& edit = {}) {
    if (!question.Has(CONTROL_FLAG_INTERACTIVE)) {
        store();
        return EFI_SUCCESS;
    }
    std::optional<QuestionSnapshot> before;
    if (auto snapshot = QuestionSnapshot::Of(question)) {
        before = std::move(*snapshot);
    }
    store();
    return ReportQuestionEdit(screen, question, before, edit);
}

// Runs the callback of every interactive question.
void RetrieveAllQuestions(FormScreen* screen, UINTN action);

// Tells a driver that an item of a special question was chosen.
void SendChangedCallback(EFI_HII_HANDLE handle, UINT16 questionId, const SpecialQuestionRecord& record);
