// A file or a directory of a MemoryDisk. Open files share it, so that it outlives its deletion.
#pragma once

#include "tests/host/firmware/interface.h"
#include "uefi/tables.h"

#include <memory>

namespace host {

struct FileNode : std::enable_shared_from_this<FileNode> {
    // Follows a path from here, or from the root when it begins with a backslash. Null when there is no such file,
    // unless `makeDirectories` asks for what is missing to be made.
    std::shared_ptr<FileNode> Resolve(StringView path, bool makeDirectories = false);
    std::shared_ptr<FileNode> AddChild(StringView name, UINT64 attributes);
    bool IsDirectory() const;
    UINT64 TotalSize() const;

    String Name;
    UINT64 Attributes = 0;
    EFI_TIME Modified{.Year = 2025, .Month = 1, .Day = 2, .Hour = 3, .Minute = 4, .Second = 6};
    ByteVector Data;
    FileNode* Parent = nullptr;
    // In the order of their creation.
    std::vector<std::shared_ptr<FileNode>> Children;
};

// The directory part of a path, with its last backslash, and the name after it.
std::pair<StringView, StringView> SplitPath(StringView path);

} // namespace host
