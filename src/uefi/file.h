// An open file or directory of a file system.
#pragma once

#include "uefi/memory.h"
#include "uefi/standard_protocols/file_system.h"

#include <optional>

struct FileInfo {
    String Name;
    UINT64 Size = 0;
    UINT64 Attributes = 0;
    EFI_TIME Modified{};

    bool IsDirectory() const { return (Attributes & EFI_FILE_DIRECTORY) != 0; }
};

struct VolumeInfo {
    String Label;
    UINT64 Size = 0;
    UINT64 FreeSpace = 0;
    bool ReadOnly = false;
};

class File {
public:
    // The root directory of the file system on `device`.
    static Result<File> OpenVolume(EFI_HANDLE device);

    // Paths are relative to this directory.
    Result<File> Open(StringView path, UINT64 mode = EFI_FILE_MODE_READ, UINT64 attributes = 0) const;
    // An empty file, open for writing, in place of any that has the name.
    Result<File> Create(StringView path) const;
    // Opens the directory, and makes it first when it is missing.
    Result<File> CreateDirectory(StringView path) const;

    Result<FileInfo> Info() const;
    Result<VolumeInfo> Volume() const;

    // The next entry of a directory, "." and ".." included; nothing after the last.
    Result<std::optional<FileInfo>> NextEntry();

    // How many bytes came; fewer than asked for only at the end of the file.
    Result<UINTN> Read(MutableBytes buffer);
    // The whole file, from its start; EFI_BAD_BUFFER_SIZE when it is larger than `maxSize`.
    Result<Buffer<>> ReadAll(UINT64 maxSize);
    // A short write is an error.
    EFI_STATUS Write(Bytes data);
    EFI_STATUS Seek(UINT64 position);
    EFI_STATUS Flush();
    // Within its directory. The file must be open for writing, and the name free.
    EFI_STATUS Rename(StringView name);
    EFI_STATUS Delete() &&;

private:
    struct Closer {
        void operator()(EFI_FILE_PROTOCOL* file) const;
    };

    explicit File(EFI_FILE_PROTOCOL* file) : Protocol{file} {}
    Result<Buffer<>> ReadInfo(const EFI_GUID& type) const;

    std::unique_ptr<EFI_FILE_PROTOCOL, Closer> Protocol;
};
