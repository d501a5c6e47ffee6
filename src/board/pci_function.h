// One function in PCI configuration space.
#pragma once

#include "core/hardware.h"

struct PciFunction {
    UINT8 Bus;
    UINT8 Device = 0;
    UINT8 Function = 0;

    template <typename T>
    T Read(UINT16 offset) const {
        return PciRegister<T>{PciAddress(Bus, Device, Function, offset)}.Read();
    }

    bool IsPresent() const { return Read<UINT32>(PCI_IDS) != 0xFFFFFFFF; }
    // The base class in the high byte, the subclass in the low one.
    UINT16 Class() const { return Read<UINT16>(PCI_CLASS); }
};
