// The board's 16 MB flash part, as the flash engine sees it.
#pragma once

#include "uefi/status.h"

class FlashPart {
public:
    // Writes one block and reads it back.
    virtual EFI_STATUS WriteBlock(UINTN offset, Bytes block) = 0;

protected:
    ~FlashPart() = default;
};

// The machine sets it, if it has one, before the board is installed for its devices.
inline FlashPart* gFlashPart = nullptr;
