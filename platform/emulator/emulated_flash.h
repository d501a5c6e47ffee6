// The flash part on QEMU. All 16 MB persist in a file that the machine sees as the memory of a PCI device. The end of
// the part holds the firmware, and also goes to QEMU's own flash device, from which the machine starts.
#pragma once

// Sets gFlashPart if the machine has that PCI device.
void AttachEmulatedFlash();
