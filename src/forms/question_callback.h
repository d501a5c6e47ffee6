// Reports a question to the driver that owns it. Each function works on its own copy of the record, because the driver
// may replace or remove its forms, and with them the caller's control, before it returns.
#pragma once

#include "uefi/status.h"

struct ControlRecord;
struct SpecialQuestionRecord;

// One call of the driver's Callback, and then whatever the driver asked for in return. `action` is an
// EFI_BROWSER_ACTION and `type` the IFR type of `value`.
EFI_STATUS CallConfigAccessCallback(const ControlRecord& control, UINTN action, UINT8 type, void* value);

// Sends the question's cached value and stores what the driver makes of it. EFI_BROWSER_ACTION_CHANGED is sent as
// CHANGING and, unless the driver refuses the value, as CHANGED; the other actions are RETRIEVE, FORM_OPEN, FORM_CLOSE
// and the two DEFAULT ones. A numeric question's callback gets `numericType` as its type.
EFI_STATUS RunQuestionCallback(const ControlRecord& control, UINTN action, UINT8 numericType = 0);

// To be called before a new value is stored. The driver then decides on the change with the old value in the cache,
// and a refusal leaves it there.
void SnapshotQuestionValue(const ControlRecord& control);
// The text that was typed for a password question, for its next callback. That wipes it.
void SetPendingPassword(StringView password);

// Runs the callback of every interactive question.
void RetrieveAllQuestions(UINTN action);

// Tells a driver that an item of a special question was chosen.
void SendChangedCallback(EFI_HII_HANDLE handle, UINT16 questionId, const SpecialQuestionRecord& record);
