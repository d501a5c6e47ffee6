// One PCI function, and the root bridge above it.
#pragma once

#include "uefi/status.h"

enum EFI_PCI_IO_PROTOCOL_WIDTH : UINT32 {
    EfiPciIoWidthUint8,
    EfiPciIoWidthUint16,
    EfiPciIoWidthUint32,
    EfiPciIoWidthUint64,
};

// Only its presence is used: connecting a handle that carries it enumerates the bus.
struct EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL {
    static constexpr EFI_GUID Guid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;
};

struct EFI_PCI_IO_PROTOCOL {
    static constexpr EFI_GUID Guid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

    struct BarAccess {
        EFI_STATUS(EFIAPI* Read)(EFI_PCI_IO_PROTOCOL* self, EFI_PCI_IO_PROTOCOL_WIDTH width, UINT8 bar, UINT64 offset,
                                 UINTN count, void* buffer);
        EFI_STATUS(EFIAPI* Write)(EFI_PCI_IO_PROTOCOL* self, EFI_PCI_IO_PROTOCOL_WIDTH width, UINT8 bar, UINT64 offset,
                                  UINTN count, const void* buffer);
    };
    struct ConfigAccess {
        EFI_STATUS(EFIAPI* Read)(EFI_PCI_IO_PROTOCOL* self, EFI_PCI_IO_PROTOCOL_WIDTH width, UINT32 offset, UINTN count,
                                 void* buffer);
        EFI_STATUS(EFIAPI* Write)(EFI_PCI_IO_PROTOCOL* self, EFI_PCI_IO_PROTOCOL_WIDTH width, UINT32 offset,
                                  UINTN count, const void* buffer);
    };

    void* PollMem;
    void* PollIo;
    BarAccess Mem;
    BarAccess Io;
    ConfigAccess Pci;
    void* CopyMem;
    void* Map;
    void* Unmap;
    void* AllocateBuffer;
    void* FreeBuffer;
    void* Flush;
    EFI_STATUS(EFIAPI* GetLocation)(EFI_PCI_IO_PROTOCOL* self, UINTN* segment, UINTN* bus, UINTN* device,
                                    UINTN* function);
    EFI_STATUS(EFIAPI* Attributes)(EFI_PCI_IO_PROTOCOL* self, UINT32 operation, UINT64 attributes, UINT64* result);
    void* GetBarAttributes;
    void* SetBarAttributes;
    UINT64 RomSize;
    void* RomImage;
};
static_assert(sizeof(EFI_PCI_IO_PROTOCOL) == 160);
