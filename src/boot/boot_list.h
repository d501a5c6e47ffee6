// The boot options as menus and setup pages count them. An item is an option or, where devices are counted, one device
// of a group of legacy devices.
#pragma once

#include "boot/boot_option.h"

enum class ListItems { Options, Devices };

struct BootListEntry {
    BootOption* Option;
    // A position in the option's Devices.
    std::optional<UINTN> Device;

    // Of the device if there is one, else of the option.
    const String& Name() const { return Device ? Option->Devices[*Device].DisplayName : Option->Description; }
    String& SlotName() const { return Device ? Option->Devices[*Device].SlotName : Option->SlotName; }
};

// Nothing past the last item.
std::optional<BootListEntry> FindBootListItem(UINT16 index, ListItems items);
// With devices counted.
UINT16 CountBootListItems();

// A group of legacy devices goes by the name of its first device.
String GetBootOptionName(const BootOption& option);
// Nothing for an item of a hidden option, and past the last item.
std::optional<String> GetBootListItemName(UINT16 index, ListItems items);

// These three go by the orders as setup has edited them. `index` counts options.
bool IsBootListItemDisabled(UINT16 index);
bool IsBootOptionDisabled(const BootOption& option);
bool IsLegacyDeviceDisabled(const BootOption& group);

// The first index of the group's entry in the current LegacyDevOrder; nothing when that is missing or malformed.
std::optional<UINT16> FirstLegacyIndex(const BootOption& group);
