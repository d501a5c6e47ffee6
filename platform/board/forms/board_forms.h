// The board's setup forms, described in builder/board/. "board_forms/ids.h" has the QUESTION_ and TEXT_ ids.
#pragma once

#include "board_forms/ids.h"
#include "platform/forms/formset_driver.h"

// Seeds the variables and the default stores, and publishes the forms and the table of possible favourites.
EFI_STATUS InstallBoardForms();

// Runs when the user has chosen an action or changed a setting, and when the defaults or a profile have changed it.
// `value` is the setting's new value. A question without a handler does nothing.
using QuestionHandler = EFI_STATUS (*)(EFI_QUESTION_ID question, const void* value);
void AttachToQuestion(EFI_QUESTION_ID question, QuestionHandler handler);

// For SetText and SetUnsaved.
FormSetDriver& BoardForms();
