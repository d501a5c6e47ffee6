// The one seam for ports, memory-mapped registers, PCI configuration space, model-specific registers and CPUID. Each
// access is offered to the platform's HardwareAccessProtocol first, and otherwise really executed.
#pragma once

#include "protocols/hardware_access.h"

#include <concepts>

// Where the chipset maps PCI configuration space.
constexpr UINT64 PCI_CONFIG_WINDOW = 0xE0000000;

UINT64 ReadHardware(HardwareSpace space, UINT64 address, UINTN size);
void WriteHardware(HardwareSpace space, UINT64 address, UINTN size, UINT64 value);

template <HardwareSpace Space, std::unsigned_integral T>
struct HardwareRegister {
    UINT64 Address;

    T Read() const { return static_cast<T>(ReadHardware(Space, Address, sizeof(T))); }
    void Write(T value) const { WriteHardware(Space, Address, sizeof(T), value); }
    // Replaces the bits of `mask`.
    void Update(T mask, T bits) const { Write((Read() & ~mask) | (bits & mask)); }
};

// constexpr Port<UINT8> RESET_CONTROL{0xCF9};  ...  RESET_CONTROL.Write(6);
template <std::unsigned_integral T>
    requires(sizeof(T) <= 4)
using Port = HardwareRegister<HardwareSpace::Port, T>;
template <typename T>
using MemoryRegister = HardwareRegister<HardwareSpace::Memory, T>;
template <typename T>
using PciRegister = HardwareRegister<HardwareSpace::PciConfig, T>;
using Msr = HardwareRegister<HardwareSpace::Msr, UINT64>;

CpuidResult Cpuid(UINT32 leaf, UINT32 subleaf = 0);
