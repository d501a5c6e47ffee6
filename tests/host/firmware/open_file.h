// An open file or directory of a MemoryDisk. It lives until it is closed, so one left open shows as a leak.
#pragma once

#include "tests/host/firmware/memory_disk.h"

namespace host {

class OpenFile {
public:
    static EFI_FILE_PROTOCOL* Create(MemoryDisk& disk, std::shared_ptr<FileNode> node, bool writable);

private:
    OpenFile(MemoryDisk& disk, std::shared_ptr<FileNode> node, bool writable);

    EFI_STATUS Open(EFI_FILE_PROTOCOL** file, const CHAR16* path, UINT64 mode, UINT64 attributes);
    EFI_STATUS Close();
    EFI_STATUS Delete();
    EFI_STATUS Read(UINTN* size, void* buffer);
    EFI_STATUS Write(UINTN* size, const void* buffer);
    EFI_STATUS GetPosition(UINT64* position);
    EFI_STATUS SetPosition(UINT64 position);
    EFI_STATUS GetInfo(const EFI_GUID* type, UINTN* size, void* buffer);
    EFI_STATUS SetInfo(const EFI_GUID* type, UINTN size, const void* buffer);
    EFI_STATUS Flush();

    EFI_STATUS Attempt(Fault& fault) const { return Disk.Media.MediaPresent ? fault.Next() : EFI_NO_MEDIA; }
    EFI_STATUS ReadDirectory(UINTN* size, void* buffer);
    EFI_STATUS Resize(UINT64 size);

    Interface<EFI_FILE_PROTOCOL> Protocol;
    MemoryDisk& Disk;
    std::shared_ptr<FileNode> Node;
    bool Writable;
    UINT64 Position = 0;
};

} // namespace host
