#include "platform/board/simulated_chip.h"

#include "platform/board/trace.h"
#include "uefi/protocol.h"

#include <algorithm>
#include <array>

namespace {

struct Claim {
    SimulatedChip* Chip;
    HardwareSpace Space;
    UINT64 Base;
    UINT64 Length;
};

constexpr std::array SPACE_NAMES{"port", "memory", "pci", "msr"};

constinit std::vector<Claim> gClaims;
CpuidSimulator gCpuid;

SimulatedChip* ChipAt(HardwareSpace space, UINT64 address) {
    const auto claim = std::ranges::find_if(
        gClaims, [=](const Claim& each) { return each.Space == space && address - each.Base < each.Length; });
    return claim != gClaims.end() ? claim->Chip : nullptr;
}

EFI_STATUS EFIAPI Read(HardwareAccessProtocol* /*self*/, HardwareSpace space, UINT64 address, UINTN size,
                       UINT64* value) {
    SimulatedChip* chip = ChipAt(space, address);
    if (chip == nullptr) {
        return EFI_UNSUPPORTED;
    }
    *value = chip->Read(space, address, size);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Write(HardwareAccessProtocol* /*self*/, HardwareSpace space, UINT64 address, UINTN size,
                        UINT64 value) {
    SimulatedChip* chip = ChipAt(space, address);
    if (chip == nullptr) {
        return EFI_UNSUPPORTED;
    }
    LogBoard(u"%a %lX = %0*lX", SPACE_NAMES[std::to_underlying(space)], address, 2 * size, value);
    chip->Write(space, address, size, value);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Cpuid(HardwareAccessProtocol* /*self*/, UINT32 leaf, UINT32 subleaf, CpuidResult* result) {
    const auto simulated = gCpuid != nullptr ? gCpuid(leaf, subleaf) : std::nullopt;
    if (!simulated) {
        return EFI_UNSUPPORTED;
    }
    *result = *simulated;
    return EFI_SUCCESS;
}

HardwareAccessProtocol gHardwareAccess{Read, Write, Cpuid};

} // namespace

void AttachChip(SimulatedChip& chip, HardwareSpace space, UINT64 base, UINT64 length) {
    gClaims.insert(std::ranges::upper_bound(gClaims, length, {}, &Claim::Length), {&chip, space, base, length});
}

void AttachCpuid(CpuidSimulator simulator) {
    gCpuid = simulator;
}

EFI_STATUS InstallHardwareAccess() {
    return InstallOnNewHandle(gHardwareAccess);
}
