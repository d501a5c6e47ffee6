// The way of an edited value: into the current values, and then to the question's driver if that wants to know. The
// driver may alter or refuse it.
#pragma once

#include "forms/form_records.h"
#include "forms/question_callback.h"
#include "uefi/standard_protocols/hii_config.h"

// How a numeric question got its value. Its driver is told this in place of the value's type.
enum class NumericChange : UINT8 { Typed, Increased, Decreased };

// The setup screen that the rows of a page and of easy mode are shown on; null where none runs. What a question's
// driver asks for in return is carried out on it.
FormScreen* SetupScreen();

// Drivers print their complaints on the console, over the page, and leave them there. Nothing for a question that is
// not interactive, whose driver has not been called.
void RepaintAfterDriver(const ControlRecord& question);

// `store` puts the new value into the current values. A password question's driver gets `typedPassword` in place of
// what `store` keeps.
template <std::invocable Store>
EFI_STATUS ChangeQuestion(const ControlRecord& question, Store store, NumericChange how = NumericChange::Typed,
                          std::optional<StringView> typedPassword = std::nullopt) {
    const EFI_STATUS status =
        ChangeQuestionValue(SetupScreen(), question, store, {std::to_underlying(how), typedPassword});
    RepaintAfterDriver(question);
    return status;
}

void ChangeQuestionText(const ControlRecord& question, StringView text);
