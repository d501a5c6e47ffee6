#include "tools/driver_copy/tree_copier.h"

#include <utility>

namespace {

constexpr UINTN COPY_BLOCK_SIZE = 4096;
constexpr UINT64 READ_WRITE = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;

// A copy from a disc is not to be read-only.
Result<File> CreateCopyOf(const FileInfo& original, const File& folder) {
    if (Result<File> old = folder.Open(original.Name, READ_WRITE)) {
        TRY(std::move(*old).Delete());
    }
    return folder.Open(original.Name, READ_WRITE | EFI_FILE_MODE_CREATE, original.Attributes & ~EFI_FILE_READ_ONLY);
}

struct TreeCopier {
    MutableBytes Block;
    CopyObserver& Observer;

    EFI_STATUS CopyOneFile(File source, const File& targetFolder) const {
        const FileInfo info = TRY(source.Info());
        File copy = TRY(CreateCopyOf(info, targetFolder));
        Observer.OnFileStarted(info.Name);
        while (const UINTN size = TRY(source.Read(Block))) {
            TRY(copy.Write(Block.first(size)));
            Observer.OnBlockCopied();
        }
        return copy.Flush();
    }

    EFI_STATUS CopyFolder(File& source, const File& target, int depth) const {
        if (depth > MAX_COPY_DEPTH) {
            return EFI_VOLUME_CORRUPTED;
        }
        while (const std::optional<FileInfo> entry = TRY(source.NextEntry())) {
            if (!entry->IsDirectory()) {
                TRY(CopyOneFile(TRY(source.Open(entry->Name)), target));
            } else if (entry->Name != u"." && entry->Name != u"..") {
                const File copy = TRY(target.CreateDirectory(entry->Name));
                File folder = TRY(source.Open(entry->Name));
                TRY(CopyFolder(folder, copy, depth + 1));
            }
        }
        return EFI_SUCCESS;
    }
};

} // namespace

EFI_STATUS CopyDirectoryTree(File& source, const File& target, CopyObserver& observer) {
    if (!TRY(source.Info()).IsDirectory()) {
        return EFI_SUCCESS;
    }
    auto block = TRY(Buffer<>::AllocateUninitialized(COPY_BLOCK_SIZE));
    return TreeCopier{block.Span(), observer}.CopyFolder(source, target, 0);
}
