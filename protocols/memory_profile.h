// The installed memory: the sizes of the modules, and the overclocking profiles that they offer.
#pragma once

#include "uefi/types.h"

#include <array>

#pragma pack(push, 1)
struct MemoryProfile {
    // In MT/s; 0 for a profile that is absent.
    UINT32 DataRate;
    // In clocks.
    UINT8 Tcl;
    UINT8 TrcdTrp;
    UINT8 Reserved1;
    UINT16 Tras;
    UINT8 Reserved2[11];
};
#pragma pack(pop)
static_assert(sizeof(MemoryProfile) == 20 && offsetof(MemoryProfile, Tras) == 7);

struct MemoryProfileProtocol {
    static constexpr EFI_GUID Guid = "D4D2F201-50E8-4D45-8E05-FD49A82A1569"_guid;

    UINT8 Reserved1[180];
    // In MT/s, without a profile.
    UINT16 AutomaticDataRate;
    UINT8 Reserved2[2];
    // In MB; 0 for an empty slot.
    std::array<UINT16, 4> DimmSizes;
    UINT8 Reserved3[67];
    std::array<MemoryProfile, 2> Profiles;
    UINT8 Reserved4;
    std::array<BOOLEAN, 2> ProfilePresent;
};
static_assert(offsetof(MemoryProfileProtocol, DimmSizes) == 184 && offsetof(MemoryProfileProtocol, Profiles) == 259 &&
              offsetof(MemoryProfileProtocol, ProfilePresent) == 300);
