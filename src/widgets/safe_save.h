// Saving a file so that a failure, or a change of mind halfway, leaves the disk as it was.
#pragma once

#include "uefi/file.h"

#include <functional>

using FileWriter = std::function<EFI_STATUS(File& file)>;

// False for a name that is free; an error for a directory, or a file that may not be written.
Result<bool> IsExistingFile(const File& directory, StringView name);

// For a name that is free. No file stays behind unless all of it has reached the disk.
EFI_STATUS SaveNewFile(const File& directory, StringView name, const FileWriter& write);

// Writes beside the old file, which gives way only to a complete new one.
EFI_STATUS ReplaceFile(const File& directory, StringView name, const FileWriter& write);
