#include "platform/board/board.h"

#include "platform/board/board_info.h"
#include "platform/board/boot_services.h"
#include "platform/board/chipset.h"
#include "platform/board/disk_tools.h"
#include "platform/board/fans.h"
#include "platform/board/flash/flash_engine.h"
#include "platform/board/flash/power_management.h"
#include "platform/board/flash/recovery_boot.h"
#include "platform/board/forms/board_forms.h"
#include "platform/board/hash_service.h"
#include "platform/board/led_controller.h"
#include "platform/board/legacy_bios.h"
#include "platform/board/management_engine.h"
#include "platform/board/memory.h"
#include "platform/board/memory_timings.h"
#include "platform/board/port_map.h"
#include "platform/board/raid_driver.h"
#include "platform/board/settings.h"
#include "platform/board/setup_services.h"
#include "platform/board/simulated_chip.h"
#include "platform/board/slot_page.h"
#include "platform/board/super_io.h"
#include "platform/board/trace.h"
#include "uefi/text.h"

namespace {

enum class Phase { Start, DevicesConnected };

struct Component {
    std::string_view Name;
    EFI_STATUS (*Install)();
    Phase When = Phase::Start;
};

constexpr Component gComponents[] = {
    {"hardware_access", InstallHardwareAccess},
    {"forms", InstallBoardForms},
    {"board_info", InstallBoardInfo},
    {"cpu_info", InstallCpuInfo},
    {"cmos_tokens", InstallCmosTokens},
    {"post_state_record", InstallPostStateRecord},
    {"logo_badging", InstallLogoBadging},
    {"memory_profile", InstallMemoryProfile},
    {"memory_info", InstallMemoryInfo},
    {"easy_mode_strings", InstallEasyModeStrings},
    {"fan_info", InstallFanInfo},
    {"processor", InstallProcessor},
    {"chipset", InstallChipset},
    {"super_io", InstallSuperIo},
    {"management_engine", InstallManagementEngine},
    {"remote_management", InstallRemoteManagement},
    {"boot_failure_state", InstallBootFailureState},
    {"boot_notify", InstallBootNotify},
    {"legacy_region", InstallLegacyRegion},
    {"reset_type", WatchResetType},
    {"board_setup", InstallBoardSetup},
    {"cpu_oc_preset", InstallCpuOcPreset},
    {"key_states", PublishKeyStates},
    {"slot_page", InstallSlotPage},
    {"profile_rows", InstallProfileRows},
    {"driver_copy_row", InstallDriverCopyRow},
    {"raid", InstallRaidDriver, Phase::DevicesConnected},
    {"port_map", InstallSataPortMap, Phase::DevicesConnected},
    {"legacy_bios", InstallLegacyBios, Phase::DevicesConnected},
    {"hash_service", InstallHashService},
    {"led_controller", InstallLedController},
    {"power_management", InstallPowerManagement},
    {"flash_engine", InstallFlashEngine, Phase::DevicesConnected},
    {"recovery_boot", InstallRecoveryBoot, Phase::DevicesConnected},
};

// The setting "without" is a list of names, with commas between them, or "all".
bool IsLeftOut(const Component& component) {
    const std::string names = BoardText("without").value_or("");
    return names == "all" || std::ranges::contains(Split(names, ','), component.Name);
}

void InstallComponents(Phase phase) {
    for (const Component& component : gComponents) {
        if (component.When != phase || IsLeftOut(component)) {
            continue;
        }
        if (const EFI_STATUS status = component.Install(); IsError(status)) {
            LogBoard(u"%a failed: %r", component.Name, status);
        }
    }
}

} // namespace

void InstallBoard() {
    InstallComponents(Phase::Start);
}

void InstallBoardForDevices() {
    InstallComponents(Phase::DevicesConnected);
}
