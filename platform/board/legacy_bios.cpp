#include "platform/board/legacy_bios.h"

#include "platform/board/disks.h"
#include "platform/board/load_options.h"
#include "platform/board/settings.h"
#include "platform/board/simulated_chip.h"
#include "platform/board/trace.h"
#include "protocols/browser_variables.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/legacy_bios.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace {

struct Group {
    UINT16 DeviceType;
    UINT16 OptionNumber;
    StringView Name;
};
constexpr Group GROUPS[] = {{BBS_HARDDISK, 0x0BB0, u"Hard Drive"}, {BBS_CDROM, 0x0BB1, u"CD/DVD Drive"}};

// The descriptions lie in the option ROM area, one after the other.
constexpr UINT16 DESCRIPTION_SEGMENT = 0xD000;
constexpr UINT64 DESCRIPTION_BASE = UINT64{DESCRIPTION_SEGMENT} * 16;

class DescriptionRom final : public SimulatedChip {
public:
    RealModeAddress Add(StringView text) {
        const RealModeAddress address{static_cast<UINT16>(Texts.size()), DESCRIPTION_SEGMENT};
        Texts.append_range(Narrow(text) + '\0');
        return address;
    }

    UINT64 Read(HardwareSpace /*space*/, UINT64 address, UINTN /*size*/) override {
        return Texts[address - DESCRIPTION_BASE];
    }
    void Write(HardwareSpace /*space*/, UINT64 /*address*/, UINTN /*size*/, UINT64 /*value*/) override {}

    std::vector<UINT8> Texts;
};

constinit DescriptionRom gDescriptions;
constinit std::vector<BBS_TABLE> gTable;

BBS_TABLE EntryOf(const Drive& drive) {
    BBS_TABLE entry{.BootPriority = BBS_UNPRIORITIZED_ENTRY,
                    .DeviceType = drive.IsOptical ? BBS_CDROM : BBS_HARDDISK,
                    .DeviceHandle = drive.Handle};
    const auto describe = [&](UINT8 pciClass, UINT8 subClass, StringView text) {
        entry.Class = pciClass;
        entry.SubClass = subClass;
        entry.Description = gDescriptions.Add(text);
    };
    if (const auto sata = drive.Path.Find<SataNode>(); sata && !drive.Model.empty()) {
        describe(0x01, 0x06, Format(u"P%d: %s", auto{sata->HbaPortNumber}, drive.Model));
    } else if (drive.Path.Contains(MESSAGING_DEVICE_PATH, MSG_USB_DP)) {
        describe(0x0C, 0x03, u"Flash Disk");
    }
    return entry;
}

EFI_STATUS EFIAPI GetBbsInfo(EFI_LEGACY_BIOS_PROTOCOL* /*self*/, UINT16* hddCount, HDD_INFO** hddInfo, UINT16* bbsCount,
                             BBS_TABLE** bbsTable) {
    *hddCount = 0;
    *hddInfo = nullptr;
    *bbsCount = gTable.size();
    *bbsTable = gTable.data();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LegacyBoot(EFI_LEGACY_BIOS_PROTOCOL* /*self*/, const EFI_DEVICE_PATH_PROTOCOL* /*path*/,
                             UINT32 /*optionsSize*/, void* /*options*/) {
    String order;
    for (UINTN priority = 0; priority < gTable.size(); ++priority) {
        for (UINTN index = 0; index < gTable.size(); ++index) {
            if (gTable[index].BootPriority == priority) {
                order += Format(u" %d", index);
            }
        }
    }
    LogBoard(u"legacy boot:%s", order);
    return EFI_UNSUPPORTED;
}

EFI_LEGACY_BIOS_PROTOCOL gLegacyBios{.LegacyBoot = LegacyBoot, .GetBbsInfo = GetBbsInfo};

// Writes the group's option and adds its entry to `order`, or deletes the option if it has no device.
EFI_STATUS KeepGroup(const Group& group, std::vector<UINT8>& order) {
    std::vector<UINT16> indices;
    for (UINTN index = 0; index < gTable.size(); ++index) {
        if (gTable[index].DeviceType == group.DeviceType) {
            indices.push_back(index);
        }
    }
    const String name = OptionName(group.OptionNumber);
    if (indices.empty()) {
        Ignore(DeleteVariable(name, EFI_GLOBAL_VARIABLE));
        return EFI_SUCCESS;
    }
    order.append_range(BytesOf(UINT32{group.DeviceType}));
    order.append_range(BytesOf(static_cast<UINT16>((1 + indices.size()) * sizeof(UINT16))));
    order.append_range(ElementBytes(indices));
    if (VariableExists(name, EFI_GLOBAL_VARIABLE)) {
        return EFI_SUCCESS;
    }
    return WriteLoadOption(group.OptionNumber, group.Name, DevicePath{}.Append(BbsNode{group.DeviceType}));
}

// The user's order lasts for as long as the same types of drive have the same indices.
EFI_STATUS KeepLegacyDevOrder(Bytes fresh) {
    const auto before = GetVariableAlloc(u"DefaultLegacyDevOrder", DefaultLegacyDevOrderGuid).value_or(Buffer<>{});
    const bool changed = !std::ranges::equal(before, fresh);
    if (changed) {
        TRY(WriteVariable(u"DefaultLegacyDevOrder", DefaultLegacyDevOrderGuid, VARIABLE_NV_BS, fresh));
    }
    if (fresh.empty() || (VariableExists(u"LegacyDevOrder", LegacyDevOrderGuid) && (!changed || before.empty()))) {
        return EFI_SUCCESS;
    }
    return WriteVariable(u"LegacyDevOrder", LegacyDevOrderGuid, VARIABLE_NV_BS_RT, fresh);
}

} // namespace

EFI_STATUS InstallLegacyBios() {
    if (BoardNumber("legacy_bios", 0) != 0) {
        // The first entry is kept for a floppy drive.
        gTable.push_back({.BootPriority = BBS_IGNORE_ENTRY});
        for (const Drive& drive : FindDrives()) {
            gTable.push_back(EntryOf(drive));
        }
        AttachChip(gDescriptions, HardwareSpace::Memory, DESCRIPTION_BASE, gDescriptions.Texts.size());
        TRY(InstallOnNewHandle(gLegacyBios));
    }
    std::vector<UINT8> order;
    for (const Group& group : GROUPS) {
        TRY(KeepGroup(group, order));
    }
    return KeepLegacyDevOrder(order);
}
