// Finds the pages that REF questions lead to across formsets.
#pragma once

#include "forms/form_records.h"

// Does nothing for a record that is no REF. A plain REF keeps the target that the parser or the setup data gave it.
void ResolveRefTarget(ControlRecord& control);
