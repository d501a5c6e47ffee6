// The serving side of the hardware seam: chips that the emulator lacks claim their addresses here. The driver's other
// accesses reach the emulator's hardware. Every write to a simulated chip goes to the board's log.
#pragma once

#include "protocols/hardware_access.h"

#include <optional>

class SimulatedChip {
public:
    // `address` is the whole address, not an offset; `size` is in bytes.
    virtual UINT64 Read(HardwareSpace space, UINT64 address, UINTN size) = 0;
    virtual void Write(HardwareSpace space, UINT64 address, UINTN size, UINT64 value) = 0;

protected:
    ~SimulatedChip() = default;
};

// Serves `length` addresses from `base` on. A chip may claim several ranges, and must live as long as the machine.
// Where claims overlap, the shortest wins.
void AttachChip(SimulatedChip& chip, HardwareSpace space, UINT64 base, UINT64 length);

// Gives nothing for a leaf that the real processor should answer.
using CpuidSimulator = std::optional<CpuidResult> (*)(UINT32 leaf, UINT32 subleaf);
void AttachCpuid(CpuidSimulator simulator);

EFI_STATUS InstallHardwareAccess();
