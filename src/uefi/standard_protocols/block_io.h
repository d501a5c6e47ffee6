// Disks, by block and by byte.
#pragma once

#include "uefi/status.h"

struct EFI_BLOCK_IO_MEDIA {
    UINT32 MediaId;
    BOOLEAN RemovableMedia;
    BOOLEAN MediaPresent;
    BOOLEAN LogicalPartition;
    BOOLEAN ReadOnly;
    BOOLEAN WriteCaching;
    UINT32 BlockSize;
    UINT32 IoAlign;
    UINT64 LastBlock;
};
static_assert(sizeof(EFI_BLOCK_IO_MEDIA) == 32);

struct EFI_BLOCK_IO_PROTOCOL {
    static constexpr EFI_GUID Guid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;

    UINT64 Revision;
    EFI_BLOCK_IO_MEDIA* Media;
    EFI_STATUS(EFIAPI* Reset)(EFI_BLOCK_IO_PROTOCOL* self, BOOLEAN extendedVerification);
    EFI_STATUS(EFIAPI* ReadBlocks)(EFI_BLOCK_IO_PROTOCOL* self, UINT32 mediaId, UINT64 lba, UINTN size, void* buffer);
    EFI_STATUS(EFIAPI* WriteBlocks)(EFI_BLOCK_IO_PROTOCOL* self, UINT32 mediaId, UINT64 lba, UINTN size,
                                    const void* buffer);
    EFI_STATUS(EFIAPI* FlushBlocks)(EFI_BLOCK_IO_PROTOCOL* self);
};

struct EFI_DISK_IO_PROTOCOL {
    static constexpr EFI_GUID Guid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;

    UINT64 Revision;
    EFI_STATUS(EFIAPI* ReadDisk)(EFI_DISK_IO_PROTOCOL* self, UINT32 mediaId, UINT64 offset, UINTN size, void* buffer);
    EFI_STATUS(EFIAPI* WriteDisk)(EFI_DISK_IO_PROTOCOL* self, UINT32 mediaId, UINT64 offset, UINTN size,
                                  const void* buffer);
};
