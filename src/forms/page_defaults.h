// Applies the default values that the questions themselves declare.
#pragma once

#include "forms/form_records.h"
#include "forms/variable_cache.h"

// What a reset button does to the questions of its page. EFI_UNSUPPORTED for a page without a formset.
EFI_STATUS ApplyPageDefaults(const ControlRecord& resetButton, UINT16 defaultId);

// The stored values, overlaid by the defaults of the questions whose variables their drivers keep.
VariableCache BuildDefaultCacheFromQuestions(bool manufacturing);
