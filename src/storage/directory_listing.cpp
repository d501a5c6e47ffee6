#include "storage/directory_listing.h"

#include "storage/safe_save.h"
#include "uefi/text.h"

Result<std::vector<FileInfo>> ReadDirectoryEntries(File& directory, StringView filter,
                                                   std::vector<String>* asideNames) {
    const FileInfo own = TRY(directory.Info());
    if (!own.IsDirectory()) {
        return EFI_INVALID_PARAMETER;
    }
    std::vector<FileInfo> entries;
    if (!own.Name.empty()) {
        entries.push_back({.Name = String{PARENT_DIRECTORY}, .Attributes = EFI_FILE_DIRECTORY});
    }
    TRY(directory.Seek(0));
    std::vector<FileInfo> files;
    while (std::optional<FileInfo> entry = directory.NextEntry().value_or(std::nullopt)) {
        if ((entry->Attributes & EFI_FILE_HIDDEN) != 0 || entry->Name == u"." || entry->Name == PARENT_DIRECTORY) {
            continue;
        }
        if (entry->IsDirectory()) {
            entries.push_back(std::move(*entry));
        } else if (const std::optional<String> name = SavedFileAside(entry->Name);
                   name && WildcardMatch(filter, *name)) {
            if (asideNames != nullptr) {
                asideNames->push_back(std::move(entry->Name));
            }
        } else if (WildcardMatch(filter, entry->Name)) {
            files.push_back(std::move(*entry));
        }
    }
    std::ranges::move(files, std::back_inserter(entries));
    return entries;
}

bool WildcardMatch(StringView pattern, StringView name) {
    for (; !pattern.empty() && !name.empty(); pattern.remove_prefix(1), name.remove_prefix(1)) {
        if (pattern.front() == u'*') {
            for (UINTN skipped = 0; skipped <= name.size(); ++skipped) {
                if (WildcardMatch(pattern.substr(1), name.substr(skipped))) {
                    return true;
                }
            }
            return false;
        }
        if (pattern.front() != u'?' && ToUpper(pattern.front()) != ToUpper(name.front())) {
            return false;
        }
    }
    return pattern.empty() && name.empty();
}
