// The way of an edited value: into the current values, and then to the question's driver if that wants to know. The
// driver may alter or refuse it.
#pragma once

#include "forms/form_records.h"
#include "forms/question_callback.h"
#include "uefi/protocols/hii_config.h"

// How a numeric question got its value. Its driver is told this in place of the value's type.
enum class NumericChange : UINT8 { Typed, Increased, Decreased };

// Does nothing for a question that is not interactive.
EFI_STATUS ReportToDriver(const ControlRecord& question, NumericChange how = NumericChange::Typed);

// `store` puts the new value into the current values.
template <std::invocable Store>
void ChangeQuestion(const ControlRecord& question, Store store, NumericChange how = NumericChange::Typed) {
    SnapshotQuestionValue(question);
    store();
    Ignore(ReportToDriver(question, how));
}

void ChangeQuestionText(const ControlRecord& question, StringView text);
