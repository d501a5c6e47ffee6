// Builds the form database when setup is entered, and frees it when setup ends.
#pragma once

#include "uefi/result.h"

EFI_STATUS BuildFormDatabase();
// Also closes the refresh events and stops listening for changes of the forms.
void FreeFormDatabase();

// Indexes the questions and resolves the REFs after pages have come or gone.
void LinkPages();

// Writes the variable DynamicPageCount, which gives the list of the other drivers' formsets its length. To be called
// whenever a page gains or loses PAGE_FLAG_OTHER_FORMSET.
void PublishDynamicPageCount();
