// Saving a file so that a failure, a change of mind halfway, or a power cut leaves the disk as it was.
//
// A new file is written under NAME.<n>.TMP, and only a complete one replaces the old file. Once all of it is on the
// disk it is renamed NAME.0.NEW, so that a file of that name is known to be complete; a draft under its own name may
// be torn and is never read. Then the old one steps aside under NAME.0.OLD, and is deleted only once the new one has
// its name. So a file of the spare name alone means a save that never finished: it is the one to keep, and
// FinishInterruptedSave puts it back. A power cut that splits the old file's rename across two directory sectors
// leaves neither NAME nor the spare; the complete NAME.0.NEW is then the one to keep, and takes the name. Beside NAME
// either is the leftover of a save that had finished all but the deleting: NAME is the complete new file, and is never
// given up for it.
#pragma once

#include "uefi/file.h"

#include <functional>
#include <optional>
#include <vector>

using FileWriter = std::function<EFI_STATUS(File& file)>;

// False for a name that is free; an error for a directory, or a file that may not be written.
Result<bool> IsExistingFile(const File& directory, StringView name);

// For a name that is free. No file stays behind unless all of it has reached the disk.
EFI_STATUS SaveNewFile(const File& directory, StringView name, const FileWriter& write);

// Writes beside the old file, which gives way only to a complete new one. Spares left beside it by an earlier save go
// first. If this fails the old file is back under its name, or, if the disk refused even that, under its spare name,
// from which the next look at the name takes it.
EFI_STATUS ReplaceFile(const File& directory, StringView name, const FileWriter& write);

// The name of the file that this one stands in for, if it is the old file or the complete new one of an unfinished
// save.
std::optional<String> SavedFileAside(StringView name);

// Puts back the old file of an unfinished save of this name where no file has the name now, or else its complete new
// one. Call it before the name is read or written. An error when it is there and cannot go back.
EFI_STATUS FinishInterruptedSave(const File& directory, StringView name);

// The same for every name of a listing. True if any came back.
bool FinishInterruptedSaves(const File& directory, const std::vector<String>& asideNames);
