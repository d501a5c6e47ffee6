// Copies what a folder holds, with its subfolders, into another. It knows nothing of the screen.
#pragma once

#include "uefi/file.h"

// Hears of the copy as it goes.
class CopyObserver {
public:
    virtual void OnFileStarted(StringView name) = 0;
    virtual void OnBlockCopied() = 0;

protected:
    ~CopyObserver() = default;
};

// Folders below the one that is copied. A damaged disc can hold a folder that contains itself.
constexpr int MAX_COPY_DEPTH = 32;

// Files that are in the way are replaced. The first failure ends the copy, and what has been written stays.
EFI_STATUS CopyDirectoryTree(File& source, const File& target, CopyObserver& observer);
