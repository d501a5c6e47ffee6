// Simulated registers that only remember what was written to them.
#pragma once

#include "platform/board/simulated_chip.h"

#include <vector>

// Addressed by the byte, so that a register may be read in pieces. An MSR is one address.
class RegisterFile final : public SimulatedChip {
public:
    // What has never been written reads as `blank`.
    constexpr explicit RegisterFile(UINT8 blank = 0) : Blank{blank} {}

    UINT64 Read(HardwareSpace space, UINT64 address, UINTN size) override;
    void Write(HardwareSpace space, UINT64 address, UINTN size, UINT64 value) override;

private:
    struct Cell {
        UINT64 Place;
        UINT8 Value;
    };

    UINT8 Blank;
    std::vector<Cell> Cells;
};
