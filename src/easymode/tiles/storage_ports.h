// The board's disk ports, as the storage tile words them.
#pragma once

#include "uefi/types.h"

#include <vector>

constexpr UINTN MAX_STORAGE_PORTS = 16;

struct StoragePort {
    // The label, " : ", and the drive or "N/A".
    String Text;
    bool Detected = false;
};

// Empty without SataPortMapProtocol. No text is longer than `maxLength`.
std::vector<StoragePort> ListStoragePorts(UINTN maxLength);
