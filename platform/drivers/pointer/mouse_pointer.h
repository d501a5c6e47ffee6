// The reference platform's MousePointerProtocol, fed by a device that reports absolute positions.
#pragma once

#include "graphics/geometry.h"
#include "uefi/status.h"

constexpr int TABLET_RANGE = 0x8000;

struct TabletReport {
    // From 0 to TABLET_RANGE - 1.
    Point Position;
    UINT8 Buttons;
    // Negative upwards.
    int Wheel;
};

// Does nothing when the protocol is installed already.
EFI_STATUS InstallMousePointer();

void ReportToMousePointer(const TabletReport& report);
