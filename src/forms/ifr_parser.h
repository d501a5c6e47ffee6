// Turns a driver's formset into the pages, controls and variables of the form database.
#pragma once

#include "forms/form_database.h"

#include <optional>

// The table entry for a package. Nothing when its formset is not meant for setup, or is malformed.
std::optional<FormSetEntry> MakeFormSetEntry(EFI_HII_HANDLE handle, SharedFormPackage package);

// A form gets back the page that it had before its formset was removed; other forms are appended. The caller then
// completes the database with LinkPages.
EFI_STATUS ParseFormSet(const FormSetEntry& entry);

// Gives each check the id of the question before it, which is the one that its THIS names.
void AssignCheckOwners(PageRecord& page);

// Tells the user that the forms go beyond what the browser was made for. Parsing goes on.
void ShowParseLimitError(StringView text);
