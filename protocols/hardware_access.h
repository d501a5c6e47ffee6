// Optional: lets a platform serve the driver's direct hardware accesses, for example to simulate a chip. Whatever a
// member answers with EFI_UNSUPPORTED, the driver does on the real hardware.
#pragma once

#include "uefi/status.h"

enum class HardwareSpace : UINT32 {
    Port,
    Memory,
    PciConfig, // the address is PciAddress(...)
    Msr,
};

constexpr UINT64 PciAddress(UINT8 bus, UINT8 device, UINT8 function, UINT16 offset = 0) {
    return (UINT64{bus} << 20) | (UINT64{device} << 15) | (UINT64{function} << 12) | offset;
}

// Registers at the start of every function's configuration space.
constexpr UINT16 PCI_IDS = 0x00; // the vendor id, then the device id
constexpr UINT16 PCI_COMMAND = 0x04;
constexpr UINT16 PCI_REVISION_AND_CLASS = 0x08; // the revision, the interface, the subclass and the base class
constexpr UINT16 PCI_CLASS = 0x0A;              // the subclass, then the base class

struct CpuidResult {
    UINT32 Eax;
    UINT32 Ebx;
    UINT32 Ecx;
    UINT32 Edx;
};

struct HardwareAccessProtocol {
    static constexpr EFI_GUID Guid = "A4E2903D-71C8-4B5F-8D16-2F9C53E0B7A8"_guid;

    // `size` is 1, 2, 4 or 8 bytes.
    EFI_STATUS(EFIAPI* Read)(HardwareAccessProtocol* self, HardwareSpace space, UINT64 address, UINTN size,
                             UINT64* value);
    EFI_STATUS(EFIAPI* Write)(HardwareAccessProtocol* self, HardwareSpace space, UINT64 address, UINTN size,
                              UINT64 value);
    EFI_STATUS(EFIAPI* Cpuid)(HardwareAccessProtocol* self, UINT32 leaf, UINT32 subleaf, CpuidResult* result);
};
static_assert(sizeof(HardwareAccessProtocol) == 24 && sizeof(CpuidResult) == 16);
