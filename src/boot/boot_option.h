// A boot or driver option: the value of a Boot#### or Driver#### variable, and what the boot manager learns about it.
#pragma once

#include "protocols/boot_device_slot.h"
#include "uefi/device_path.h"
#include "uefi/variable.h"

#include <array>

// A serial number, filled up with zeros.
using DeviceIdentifier = std::array<CHAR8, 32>;

// One legacy device of a group.
struct BbsDevice {
    UINT16 BbsIndex = 0;
    String DisplayName;
    String SlotName;
    DeviceIdentifier Identifier{};
};

struct BootOption {
    UINT16 Number = 0;
    UINT32 Attributes = 0;
    String Description;
    DevicePath FilePath;
    // What the option's list of paths holds after the first, unchecked.
    std::vector<UINT8> FurtherPaths;
    std::vector<UINT8> OptionalData;
    String SlotName;

    // These three belong to a group of legacy devices. The offset is that of its entry in LegacyDevOrder.
    UINTN LegacyOrderOffset = 0;
    std::vector<BbsDevice> Devices;
    BootDeviceKind DeviceKind = DEVICE_KIND_ATA;

    bool IsActive() const { return (Attributes & LOAD_OPTION_ACTIVE) != 0; }
    bool IsHidden() const { return (Attributes & LOAD_OPTION_HIDDEN) != 0; }
    // Whether it stands for all legacy devices of one type.
    bool IsBbsGroup() const;
    // That type; nothing for any other option.
    std::optional<UINT16> BbsDeviceType() const;
};

// Fills in all but the number. Any operating system can write the value, so every length in it is checked.
Result<BootOption> ParseLoadOption(Bytes value);

bool IsBbsPath(const DevicePath& path);

// Whether the path leads to the built-in shell's file in a firmware volume, which only setup may start.
bool NamesBuiltInShell(const DevicePath& path);

// 10 gives "Boot000A".
String BootVariableName(UINT16 number);
