// A disk with a file system in memory. Names are matched without regard to case, as FAT does.
#pragma once

#include "tests/host/firmware/file_node.h"
#include "tests/host/firmware/handle_database.h"
#include "uefi/standard_protocols/block_io.h"
#include "uefi/standard_protocols/device_path.h"
#include "uefi/standard_protocols/file_system.h"

namespace host {

class MemoryDisk {
public:
    // Installs the device path, block and disk I/O and the file system on a new handle. It counts as a partition when
    // its path ends in a hard-drive node.
    MemoryDisk(HandleDatabase& handles, Bytes path);

    // For tests; no fault touches these. Missing directories are made.
    FileNode& Put(StringView path, Bytes contents);
    FileNode& MakeDirectory(StringView path);
    std::optional<ByteVector> Get(StringView path) const;
    std::vector<String> List(StringView directory = u"\\") const;
    // Takes the disk out: its protocols go, and files that are still open answer EFI_NO_MEDIA.
    void Eject();

    UINT64 FreeSpace() const { return Capacity - std::min(Capacity, Root->TotalSize()); }

    EFI_HANDLE Handle;
    EFI_BLOCK_IO_MEDIA Media{.MediaId = 1, .MediaPresent = true, .BlockSize = 512, .LastBlock = 131071};
    String Label;
    UINT64 Capacity = UINT64{64} << 20;
    UINTN OpenFiles = 0;
    Fault Opens{EFI_DEVICE_ERROR};
    Fault Reads{EFI_DEVICE_ERROR};
    Fault Writes{EFI_DEVICE_ERROR};
    Fault Flushes{EFI_DEVICE_ERROR};
    Fault Renames{EFI_DEVICE_ERROR};
    // A rename that a power cut splits across two directory sectors: the file loses its old name without taking the
    // new one, and the disk takes nothing more until MediaPresent is set again.
    Fault TornRenames{EFI_DEVICE_ERROR};
    Fault Deletes{EFI_DEVICE_ERROR};
    Fault BlockReads{EFI_DEVICE_ERROR};

private:
    EFI_STATUS OpenVolume(EFI_FILE_PROTOCOL** root);
    // The blocks are all zero: the files do not live in them.
    EFI_STATUS ReadBlocks(UINT32 mediaId, UINT64 position, UINTN size, void* buffer);

    HandleDatabase& Handles;
    std::shared_ptr<FileNode> Root;
    Interface<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL> FileSystem;
    Interface<EFI_BLOCK_IO_PROTOCOL> BlockIo;
    Interface<EFI_DISK_IO_PROTOCOL> DiskIo;
};

} // namespace host
