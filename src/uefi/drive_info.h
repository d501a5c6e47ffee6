// What a drive's own drivers know about it.
#pragma once

#include "uefi/device_path.h"

struct PciLocation {
    UINTN Bus = 0;
    UINTN Device = 0;
    UINTN Function = 0;

    bool operator==(const PciLocation&) const = default;
};

// Of the last PCI function on the path.
Result<PciLocation> PciLocationOf(const DevicePath& path);

// Where an ATA or ATAPI drive's IDENTIFY data holds a text, in bytes.
struct IdentifyField {
    UINTN Offset;
    UINTN Length;
};
constexpr IdentifyField IDENTIFY_SERIAL_NUMBER{20, 20};
constexpr IdentifyField IDENTIFY_MODEL{54, 40};

// Of the drive on the path, without the blanks around it.
Result<String> ReadIdentifyText(const DevicePath& path, IdentifyField field);
