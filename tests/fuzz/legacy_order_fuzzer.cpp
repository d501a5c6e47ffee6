// LegacyDevOrder and DisabledDevs, which any operating system can write, from the rebuild to the BIOS's priorities.
#include "boot/legacy_groups.h"
#include "boot/legacy_priorities.h"
#include "boot/load_option_list.h"
#include "protocols/browser_variables.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/firmware/firmware.h"
#include "uefi/standard_protocols/legacy_bios.h"
#include "uefi/variable.h"

namespace {

constexpr UINT16 BOOT_ORDER[] = {0, 1, 2, 3};
constexpr UINT16 GROUP_TYPES[] = {BBS_HARDDISK, BBS_CDROM, BBS_HARDDISK, BBS_EMBED_NETWORK};

BBS_TABLE gTable[8];

EFI_STATUS EFIAPI GetBbsInfo(EFI_LEGACY_BIOS_PROTOCOL* /*self*/, UINT16* /*hddCount*/, HDD_INFO** /*hddInfo*/,
                             UINT16* bbsCount, BBS_TABLE** bbsTable) {
    *bbsCount = std::size(gTable);
    *bbsTable = gTable;
    return EFI_SUCCESS;
}

host::Firmware& MachineWithLegacyBios() {
    static host::Firmware machine;
    static EFI_LEGACY_BIOS_PROTOCOL bios{.GetBbsInfo = GetBbsInfo};
    machine.Handles.Install(bios);
    for (UINT16 index = 1; index < std::size(gTable); ++index) {
        gTable[index].DeviceHandle = machine.Handles.InstallPath(host::Path::Sata(index));
    }
    return machine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    static host::Firmware& machine = MachineWithLegacyBios();
    const Bytes input{data, size};
    machine.Variables.Written.clear();
    machine.Variables.Set(u"BootOrder", EFI_GLOBAL_VARIABLE, ElementBytes(BOOT_ORDER));
    machine.Variables.Set(u"LegacyDevOrder", LegacyDevOrderGuid, input);
    machine.Variables.Set(u"DisabledDevs", BootManagerGuid, input.subspan(size / 2));
    gBootOptionList = {};
    for (const UINT16 number : BOOT_ORDER) {
        gBootOptionList.Options.push_back(
            {.Number = number, .FilePath = DevicePath{}.Append(BbsNode{GROUP_TYPES[number]})});
    }

    RebuildLegacyGroupDevices();
    Require(machine.Variables.Get(u"LegacyDevOrder", LegacyDevOrderGuid).size() <= size);

    // As if the variable had been written again since.
    machine.Variables.Set(u"LegacyDevOrder", LegacyDevOrderGuid, input);
    ApplyDefaultLegacyDevOrder(input);
    for (const BootOption& group : gBootOptionList.Options) {
        Require(group.Devices.size() <= std::size(gTable));
        GetLegacyDevOrderName(group);
        RebuildLegacyGroups(group, BOOT_ORDER);
        Ignore(PrepareLegacyBoot(group, std::nullopt));
        if (!group.Devices.empty()) {
            Require(PrepareLegacyBoot(group, 0) == EFI_SUCCESS);
            Require(gTable[group.Devices.front().BbsIndex].BootPriority == 0);
        }
    }
    return 0;
}
