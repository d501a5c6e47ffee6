// A directory as a file dialog lists it, and the wildcards that choose its files.
#pragma once

#include "uefi/file.h"

#include <vector>

constexpr StringView PARENT_DIRECTORY = u"..";

// PARENT_DIRECTORY unless this is the root, then the directories, then the files that match; without the hidden ones,
// and otherwise in the file system's order. An entry that cannot be read ends the listing. EFI_INVALID_PARAMETER for a
// file. The spares of unfinished saves of matching files (safe_save.h), old or complete new, are not listed;
// `asideNames` receives them.
Result<std::vector<FileInfo>> ReadDirectoryEntries(File& directory, StringView filter,
                                                   std::vector<String>* asideNames = nullptr);

// '?' stands for one character and '*' for any number of them, but there must be a character left where a '*' begins:
// "A*" does not match "A". Letters from A to Z match in either case.
bool WildcardMatch(StringView pattern, StringView name);
