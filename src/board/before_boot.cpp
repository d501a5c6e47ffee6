#include "board/before_boot.h"

#include "core/board_info.h"
#include "core/hardware.h"
#include "protocols/board_info.h"
#include "protocols/boot_notify.h"
#include "protocols/legacy_region_copy.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

#include <array>

namespace {

constexpr EFI_GUID ACPI_20_TABLE_GUID = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr EFI_GUID ACPI_10_TABLE_GUID = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr UINTN RSDP_SIZE = 36;
constexpr UINTN PARAGRAPH = 16;

LegacyRegionBlock gLegacyRsdpCopy;

// Makes 0xE0000 to 0xFFFFF writable for as long as it lives.
class OpenLegacyRegion {
public:
    OpenLegacyRegion() {
        for (Attributes& each : Registers) {
            each.Saved = each.Register.Read();
            each.Register.Write(each.Saved | each.ReadWrite);
        }
    }
    OpenLegacyRegion(const OpenLegacyRegion&) = delete;
    OpenLegacyRegion& operator=(const OpenLegacyRegion&) = delete;
    ~OpenLegacyRegion() {
        if (Registers.front().Saved == NO_HOST_BRIDGE) {
            return;
        }
        for (const Attributes& each : Registers) {
            each.Register.Write(each.Saved);
        }
    }

private:
    static constexpr UINT8 NO_HOST_BRIDGE = 0xFF;

    struct Attributes {
        PciRegister<UINT8> Register;
        UINT8 ReadWrite;
        UINT8 Saved;
    };

    // PAM0, PAM5 and PAM6
    std::array<Attributes, 3> Registers{{
        {{PciAddress(0, 0, 0, 0x80)}, 0x30},
        {{PciAddress(0, 0, 0, 0x85)}, 0x33},
        {{PciAddress(0, 0, 0, 0x86)}, 0x33},
    }};
};

const void* FindRsdp() {
    const void* table = GetConfigurationTable(ACPI_20_TABLE_GUID);
    return table != nullptr ? table : GetConfigurationTable(ACPI_10_TABLE_GUID);
}

} // namespace

EFI_STATUS InitBoardLibrary() {
    const void* rsdp = FindRsdp();
    if (rsdp == nullptr) {
        return EFI_NOT_FOUND;
    }
    auto* region = TRY(LocateProtocol<LegacyRegionCopyProtocol>());
    if (ReadVariable<UINT8>(u"Exitflag", ExitflagGuid)) {
        return EFI_SUCCESS;
    }
    return region->Copy(rsdp, PARAGRAPH, RSDP_SIZE, &gLegacyRsdpCopy);
}

EFI_STATUS ClearLegacyRsdpCopy() {
    if (gLegacyRsdpCopy.Address == nullptr) {
        return EFI_SUCCESS;
    }
    const auto setup = TRY(ReadSetupVariable());
    const bool secureBoot = ReadVariable<UINT8>(u"SecureBoot", EFI_GLOBAL_VARIABLE).value_or(0) != 0;
    if (SETUP_ERASE_LEGACY_RSDP.Get(setup) == 1 && !secureBoot) {
        const OpenLegacyRegion open;
        // Unlike a plain fill, this cannot be moved past the closing of the region.
        WipeMemory(gLegacyRsdpCopy.Address, gLegacyRsdpCopy.Size);
    }
    return EFI_SUCCESS;
}

EFI_STATUS CopyBoardIdToLegacyRegion() {
    auto* region = TRY(LocateProtocol<LegacyRegionCopyProtocol>());
    const auto* board = TRY(LocateProtocol<BoardInfoProtocol>());
    return region->Copy(&board->Identity, PARAGRAPH, sizeof(board->Identity), nullptr);
}

EFI_STATUS NotifyBoardBeforeBoot() {
    return TRY(LocateProtocol<BootNotifyProtocol>())->BeforeBoot();
}

EFI_STATUS NotifyBoardAfterBoot() {
    return TRY(LocateProtocol<BootNotifyProtocol>())->AfterBoot();
}
