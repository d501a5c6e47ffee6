// Makes the control that shows a question or a statement of a form.
#pragma once

#include "widgets/control.h"

class PageHost;

// Initialised with the record. EFI_UNSUPPORTED for a kind that no control shows, such as a date or a check. A link
// leads to other pages through `host`.
Result<std::unique_ptr<Control>> CreateQuestionControl(const ControlRecord& record, PageHost& host);
