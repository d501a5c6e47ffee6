// File systems and their files. To work with a file, use File of uefi/file.h.
#pragma once

#include "uefi/tables.h"

constexpr UINT64 EFI_FILE_MODE_READ = 0x01;
constexpr UINT64 EFI_FILE_MODE_WRITE = 0x02;
constexpr UINT64 EFI_FILE_MODE_CREATE = 0x8000000000000000;

constexpr UINT64 EFI_FILE_READ_ONLY = 0x01;
constexpr UINT64 EFI_FILE_HIDDEN = 0x02;
constexpr UINT64 EFI_FILE_SYSTEM = 0x04;
constexpr UINT64 EFI_FILE_DIRECTORY = 0x10;
constexpr UINT64 EFI_FILE_ARCHIVE = 0x20;

// The file's name follows, with its terminator.
struct EFI_FILE_INFO {
    static constexpr EFI_GUID Guid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

    UINT64 Size; // with the name
    UINT64 FileSize;
    UINT64 PhysicalSize;
    EFI_TIME CreateTime;
    EFI_TIME LastAccessTime;
    EFI_TIME ModificationTime;
    UINT64 Attribute;
};
static_assert(sizeof(EFI_FILE_INFO) == 80);

#pragma pack(push, 4)
// The volume's label follows, with its terminator.
struct EFI_FILE_SYSTEM_INFO {
    static constexpr EFI_GUID Guid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

    UINT64 Size; // with the label
    BOOLEAN ReadOnly;
    UINT8 Padding[7];
    UINT64 VolumeSize;
    UINT64 FreeSpace;
    UINT32 BlockSize;
};
#pragma pack(pop)
static_assert(sizeof(EFI_FILE_SYSTEM_INFO) == 36);

struct EFI_FILE_PROTOCOL {
    UINT64 Revision;
    EFI_STATUS(EFIAPI* Open)(EFI_FILE_PROTOCOL* self, EFI_FILE_PROTOCOL** file, const CHAR16* name, UINT64 mode,
                             UINT64 attributes);
    EFI_STATUS(EFIAPI* Close)(EFI_FILE_PROTOCOL* self);
    EFI_STATUS(EFIAPI* Delete)(EFI_FILE_PROTOCOL* self);
    EFI_STATUS(EFIAPI* Read)(EFI_FILE_PROTOCOL* self, UINTN* size, void* buffer);
    EFI_STATUS(EFIAPI* Write)(EFI_FILE_PROTOCOL* self, UINTN* size, const void* buffer);
    EFI_STATUS(EFIAPI* GetPosition)(EFI_FILE_PROTOCOL* self, UINT64* position);
    EFI_STATUS(EFIAPI* SetPosition)(EFI_FILE_PROTOCOL* self, UINT64 position);
    EFI_STATUS(EFIAPI* GetInfo)(EFI_FILE_PROTOCOL* self, const EFI_GUID* type, UINTN* size, void* buffer);
    EFI_STATUS(EFIAPI* SetInfo)(EFI_FILE_PROTOCOL* self, const EFI_GUID* type, UINTN size, const void* buffer);
    EFI_STATUS(EFIAPI* Flush)(EFI_FILE_PROTOCOL* self);
};

struct EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
    static constexpr EFI_GUID Guid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

    UINT64 Revision;
    EFI_STATUS(EFIAPI* OpenVolume)(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* self, EFI_FILE_PROTOCOL** root);
};
