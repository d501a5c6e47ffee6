// Gives a ONE_OF the options that only the running machine knows. Each takes a copy of a page's record.
#pragma once

#include "forms/boot_lists.h"
#include "forms/form_records.h"

// The options of the list that are not hidden, and "Disabled".
EFI_STATUS FillOptionChoices(ControlRecord& control, OptionList list, UINTN defaultPosition);
// The devices of the legacy group being edited, and "Disabled". The question moves to that group's part of the order.
EFI_STATUS FillBbsDeviceChoices(ControlRecord& control, UINTN defaultPosition);
// The languages, each named in itself. The question's texts move to the browser's own strings.
EFI_STATUS FillLanguageChoices(ControlRecord& control);
