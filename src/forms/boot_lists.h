// What the form engine needs of the boot manager. The base class stands for a machine without any option.
#pragma once

#include "uefi/memory.h"

#include <optional>
#include <vector>

struct ControlRecord;

enum class OptionList { Boot, Driver };

struct ListedOption {
    UINT16 Number = 0;
    bool Active = false;
    bool Hidden = false;
    // Only of an option that stands for a group of legacy devices.
    std::optional<UINT16> BbsDeviceType;
};

struct LegacyDevice {
    UINT16 BbsIndex = 0;
    String Name;
};

struct LegacyGroup {
    // Where the group's entry begins in the cached LegacyDevOrder.
    UINTN OrderOffset = 0;
    std::vector<LegacyDevice> Devices;
};

class BootLists {
public:
    virtual ~BootLists() = default;

    // In the order of enumeration, which is not the boot order.
    virtual std::vector<ListedOption> Options(OptionList /*list*/) const { return {}; }
    virtual String OptionName(OptionList /*list*/, UINT16 /*number*/) const { return {}; }
    // A number that no option has. It stands for a disabled position in the cached orders.
    virtual UINT16 DisabledMarker(OptionList /*list*/) const { return 0xFFFF; }
    virtual void SetActive(OptionList /*list*/, UINT16 /*number*/, bool /*active*/) {}

    virtual std::optional<LegacyGroup> FindLegacyGroup(UINT16 /*number*/) const { return {}; }
    virtual void SetLegacyGroupOffset(UINT16 /*number*/, UINTN /*orderOffset*/) {}
    // With its end node; empty when the device has none.
    virtual std::vector<UINT8> LegacyDevicePath(UINT16 /*bbsIndex*/) const { return {}; }
    // Makes the current LegacyDevOrder the default one, laid out in the boot order.
    virtual void ApplyDefaultLegacyDevOrder(Bytes /*defaultOrder*/) {}

    // What the special questions start. Each returns when the started program does.
    virtual void BootListItem(UINT16 /*index*/) {}
    virtual EFI_STATUS BootFvFile(const EFI_GUID& /*file*/) { return EFI_NOT_FOUND; }
    virtual EFI_STATUS BootFileFromAnyDevice(StringView /*path*/) { return EFI_NOT_FOUND; }
    virtual void RefreshDriverHealthControllers(UINT16 /*driverIndex*/) {}
    // True when it has opened the driver's own form.
    virtual bool ProcessDriverHealthController(const ControlRecord& /*control*/, UINT16 /*index*/) { return false; }
};

BootLists& GetBootLists();
void SetBootLists(BootLists& lists);

// The option number of the legacy group whose device order is being edited.
extern std::optional<UINT16> gCurrentBbsGroup;
// That group, if the boot manager still has it.
std::optional<LegacyGroup> CurrentLegacyGroup();
// Stores the number of its devices where the forms look for it.
void PublishLegacyGroupSize();
