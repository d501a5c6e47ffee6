// What the file browser is told about profile files: which to list, what to say of one, and how to write and read it.
#pragma once

#include "uefi/file.h"

#include <vector>

// Keeps the directories, and the files of this model and firmware version.
void FilterProfileFiles(const File& directory, std::vector<FileInfo>& entries);
// The profile's name, model and version; one empty line for anything else.
std::vector<String> ShowProfileDescription(const File& directory, const FileInfo& entry);

// Asks for the profile's name first. It tells the user of a failure but not of success: the file is not yet in place.
EFI_STATUS WriteProfileFile(File& file);
// Checks the file, asks the user, restores it, and says how that went.
EFI_STATUS ReadProfileFile(File& file);

void ShowProfileSaved();
void ShowProfileNotSaved();
