// The full-screen choice among the boot-device slots: a row of picture cards, and a countdown. It runs before setup
// exists, on a plain screen of its own.
#pragma once

#include "protocols/boot_device_slot.h"

// Gives the position of the chosen slot; the default one after Esc, when the time is up, and when nothing can be shown.
// With 0 seconds there is no countdown.
int RunBootSlotPopup(std::span<const BootDeviceSlotMirror> slots, UINT8 seconds, int defaultPosition);
