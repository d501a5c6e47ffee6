#include "core/hardware.h"

#include "uefi/protocol.h"

namespace {

template <typename T>
T ReadDirect(HardwareSpace space, UINT64 address) {
    if constexpr (sizeof(T) <= 4) {
        if (space == HardwareSpace::Port) {
            T value;
            asm volatile("in %1, %0" : "=a"(value) : "d"(static_cast<UINT16>(address)));
            return value;
        }
    }
    return *reinterpret_cast<const volatile T*>(address + (space == HardwareSpace::PciConfig ? PCI_CONFIG_WINDOW : 0));
}

template <typename T>
void WriteDirect(HardwareSpace space, UINT64 address, T value) {
    if constexpr (sizeof(T) <= 4) {
        if (space == HardwareSpace::Port) {
            asm volatile("out %0, %1" : : "a"(value), "d"(static_cast<UINT16>(address)));
            return;
        }
    }
    *reinterpret_cast<volatile T*>(address + (space == HardwareSpace::PciConfig ? PCI_CONFIG_WINDOW : 0)) = value;
}

UINT64 ReadMsrDirect(UINT32 index) {
    UINT32 low;
    UINT32 high;
    asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(index));
    return (UINT64{high} << 32) | low;
}

void WriteMsrDirect(UINT32 index, UINT64 value) {
    asm volatile("wrmsr" : : "c"(index), "a"(static_cast<UINT32>(value)), "d"(static_cast<UINT32>(value >> 32)));
}

} // namespace

UINT64 ReadHardware(HardwareSpace space, UINT64 address, UINTN size) {
    auto* platform = FindOnce<HardwareAccessProtocol>();
    UINT64 value = 0;
    if (platform != nullptr && platform->Read(platform, space, address, size, &value) != EFI_UNSUPPORTED) {
        return value;
    }
    switch (size) {
    case 1:
        return ReadDirect<UINT8>(space, address);
    case 2:
        return ReadDirect<UINT16>(space, address);
    case 4:
        return ReadDirect<UINT32>(space, address);
    default:
        return space == HardwareSpace::Msr ? ReadMsrDirect(address) : ReadDirect<UINT64>(space, address);
    }
}

void WriteHardware(HardwareSpace space, UINT64 address, UINTN size, UINT64 value) {
    auto* platform = FindOnce<HardwareAccessProtocol>();
    if (platform != nullptr && platform->Write(platform, space, address, size, value) != EFI_UNSUPPORTED) {
        return;
    }
    switch (size) {
    case 1:
        return WriteDirect<UINT8>(space, address, value);
    case 2:
        return WriteDirect<UINT16>(space, address, value);
    case 4:
        return WriteDirect<UINT32>(space, address, value);
    default:
        return space == HardwareSpace::Msr ? WriteMsrDirect(address, value) : WriteDirect(space, address, value);
    }
}

CpuidResult Cpuid(UINT32 leaf, UINT32 subleaf) {
    auto* platform = FindOnce<HardwareAccessProtocol>();
    CpuidResult result{};
    if (platform == nullptr || platform->Cpuid(platform, leaf, subleaf, &result) == EFI_UNSUPPORTED) {
        asm volatile("cpuid"
                     : "=a"(result.Eax), "=b"(result.Ebx), "=c"(result.Ecx), "=d"(result.Edx)
                     : "a"(leaf), "c"(subleaf));
    }
    return result;
}
