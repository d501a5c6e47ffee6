// Stands behind the board's simulated chips, where QEMU's hardware would, so that no access reaches the host's own.
#pragma once

#include "protocols/hardware_access.h"
#include "tests/host/firmware/interface.h"

#include <map>

namespace host {

class UnclaimedHardware {
public:
    // Takes the place of the board's hardware protocol, if that is there, and asks it first.
    UnclaimedHardware();

    // What was last written at each address; any other reads as zero. The reset control port resets the machine.
    std::map<std::pair<HardwareSpace, UINT64>, UINT64> Registers;

private:
    EFI_STATUS Read(HardwareSpace space, UINT64 address, UINTN size, UINT64* value);
    EFI_STATUS Write(HardwareSpace space, UINT64 address, UINTN size, UINT64 value);
    EFI_STATUS Cpuid(UINT32 leaf, UINT32 subleaf, CpuidResult* result);

    HardwareAccessProtocol* Board;
    Interface<HardwareAccessProtocol> Protocol;
};

} // namespace host
