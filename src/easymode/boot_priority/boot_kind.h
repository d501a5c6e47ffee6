// What a card of the boot-priority list stands for, which decides its icons.
#pragma once

#include "uefi/types.h"

enum class BootKind : UINT8 { Divider, Floppy, HardDisk, Optical, Pcmcia, Usb, Network, Bev, Uefi, Unknown };

struct CardContent {
    String Text;
    BootKind Kind = BootKind::Divider;
};
