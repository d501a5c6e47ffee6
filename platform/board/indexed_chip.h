// A simulated chip whose registers are reached through an index port and the data port after it.
#pragma once

#include "platform/board/simulated_chip.h"

#include <array>

// By itself it only remembers what was written.
class IndexedChip : public SimulatedChip {
public:
    virtual ~IndexedChip() = default;

    void Attach(UINT16 indexPort) {
        IndexPort = indexPort;
        AttachChip(*this, HardwareSpace::Port, indexPort, 2);
    }

protected:
    virtual UINT8 ReadRegister(UINT8 index) { return Registers[index]; }
    virtual void WriteRegister(UINT8 index, UINT8 value) { Registers[index] = value; }

private:
    UINT64 Read(HardwareSpace /*space*/, UINT64 address, UINTN /*size*/) override {
        return address == IndexPort ? Index : ReadRegister(Index);
    }

    void Write(HardwareSpace /*space*/, UINT64 address, UINTN /*size*/, UINT64 value) override {
        if (address == IndexPort) {
            Index = value;
        } else {
            WriteRegister(Index, value);
        }
    }

    UINT16 IndexPort = 0;
    UINT8 Index = 0;
    std::array<UINT8, 256> Registers{};
};
