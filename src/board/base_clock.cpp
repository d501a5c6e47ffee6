#include "board/base_clock.h"

#include "board/icc_clock.h"
#include "core/board_info.h"
#include "core/hardware.h"
#include "protocols/boot_failure_state.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

#include <optional>

namespace {

constexpr UINT8 BASE_CLOCK = 1;
constexpr UINT8 RUNNING_SET = 0;
constexpr UINT8 STORED_SET = 1;

constexpr UINT64 HERTZ_PER_STEP = 100'000;
constexpr UINT16 DEFAULT_CLOCK_STEPS = 1000;

constexpr UINT8 SPREAD_BY_CHOICE[] = {0, 0x0D, 0x0D, 0x11, 0x17, 0x32};
constexpr UINT8 SPREAD_CHOICE_AUTO = 2;
constexpr UINT8 SPREAD_MODE_DOWN = 4;
constexpr UINT16 CLOCK_FLAG_APPLY = 0x08;

constexpr Port<UINT8> CMOS_INDEX{0x72};
constexpr Port<UINT8> CMOS_DATA{0x73};
constexpr UINT8 CMOS_CLOCK_CHANGED = 0x99;

Port<UINT8> ClockChangedByte() {
    CMOS_INDEX.Write(CMOS_CLOCK_CHANGED);
    return CMOS_DATA;
}

void RecordClockSettingsSent(UINT8 sent) {
    Ignore(WriteVariable(ICC_VARIABLE_NAME, IccVariableGuid, VARIABLE_NV_BS, BytesOf(sent)));
}

UINT8 WantedSpread(Bytes setup, UINT8 current) {
    const UINT8 choice = SETUP_SPREAD_SPECTRUM.Get(setup);
    if (choice == SPREAD_CHOICE_AUTO && SETUP_BASE_CLOCK.Get(setup) != 0) {
        return 0;
    }
    return choice < std::size(SPREAD_BY_CHOICE) ? SPREAD_BY_CHOICE[choice] : current;
}

// Nothing when the clock runs as `Setup` wants it to.
std::optional<IccClockSettings> ChangedSettings(Bytes setup, const IccClockSettings& running) {
    const UINT16 steps = SETUP_BASE_CLOCK.Get(setup);
    const UINT32 target =
        std::min<UINT64>((steps != 0 ? steps : DEFAULT_CLOCK_STEPS) * HERTZ_PER_STEP, running.MaximumFrequency);
    const bool newFrequency =
        std::max(target, running.CurrentFrequency) - std::min(target, running.CurrentFrequency) >= HERTZ_PER_STEP;
    const UINT8 spread = WantedSpread(setup, running.Spread);
    if (!newFrequency && spread == running.Spread) {
        return std::nullopt;
    }
    return IccClockSettings{
        .RequestedFrequency = newFrequency ? target : running.RequestedFrequency,
        .SpreadMode = spread != running.Spread ? SPREAD_MODE_DOWN : running.SpreadMode,
        .Spread = spread,
        .Flags = CLOCK_FLAG_APPLY,
    };
}

} // namespace

Result<UINT8> ApplyBclkSettings() {
    const auto setup = TRY(ReadSetupVariable());
    if (HandlesWith(IccServiceProtocolGuid).empty() || HandlesWith<BootFailureStateProtocol>().empty()) {
        return EFI_NOT_FOUND;
    }
    const IccClockSettings running = TRY(GetIccClockSettings(BASE_CLOCK, RUNNING_SET));
    TRY(GetIccClockSettings(BASE_CLOCK, STORED_SET));

    if (const auto changed = ChangedSettings(setup, running)) {
        TRY(SetIccClockSettings(*changed));
        RecordClockSettingsSent(1);
        ClockChangedByte().Write(1);
    } else {
        if (WereClockSettingsSent()) {
            RecordClockSettingsSent(0);
        }
        if (SETUP_BASE_CLOCK.Get(setup) == 0) {
            ClockChangedByte().Write(0);
        }
    }
    return ClockChangedByte().Read();
}

EFI_STATUS ApplyBclkAfterSave() {
    return ApplyBclkSettings().Status();
}

bool WereClockSettingsSent() {
    return ReadVariable<UINT8>(ICC_VARIABLE_NAME, IccVariableGuid).value_or(0) != 0;
}
