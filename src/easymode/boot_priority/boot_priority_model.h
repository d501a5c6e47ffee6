// What the boot-priority list shows and edits: the order of the boot options that are not hidden, and for each group
// of legacy devices among them the order of its devices. It needs no screen.
#pragma once

#include "easymode/boot_priority/boot_kind.h"
#include "easymode/boot_priority/cached_order.h"

struct BootPriorityItem {
    BootKind Kind = BootKind::Uefi;
    String Description;
    // Of a legacy group only. The names are those of the order's entries.
    CachedOrder Devices;
    std::vector<String> DeviceNames;

    bool IsGroup() const { return Kind != BootKind::Uefi; }
    // A group goes by the name of its first device.
    String Caption() const;
    // One for each entry of Devices.
    std::vector<CardContent> DeviceCards() const;
};

class BootPriorityModel {
public:
    // From the boot options and the cached orders as they are now.
    BootPriorityModel();

    // True if an order has been changed elsewhere.
    bool SyncFromCache();

    // One for each entry of Options.
    std::vector<CardContent> OptionCards() const;

    CachedOrder Options;
    // The entries of Options, without the divider.
    std::vector<BootPriorityItem> Items;
};
