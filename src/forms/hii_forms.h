// What the form engine reads from the HII database.
#pragma once

#include "forms/form_package.h"

#include <vector>

std::vector<EFI_HII_HANDLE> ListHiiHandles();

// The first forms package of a package list. EFI_NOT_FOUND when there is none or it does not begin with a formset.
Result<SharedFormPackage> ExportFormPackage(EFI_HII_HANDLE handle);

// Whether this is the text form of the device path of the driver that owns the handle.
bool DriverPathIs(EFI_HII_HANDLE handle, StringView text);
