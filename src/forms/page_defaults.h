// Applies the default values that the questions themselves declare.
#pragma once

#include "forms/form_records.h"

// What a reset button does to the questions of its page. EFI_UNSUPPORTED for a page without a formset.
EFI_STATUS ApplyPageDefaults(const ControlRecord& resetButton, UINT16 defaultId);
