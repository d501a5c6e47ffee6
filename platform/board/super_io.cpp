#include "platform/board/super_io.h"

#include "platform/board/indexed_chip.h"
#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "protocols/hardware_monitor.h"
#include "uefi/tables.h"
#include "uefi/text.h"

namespace {

constexpr UINT16 CONFIGURATION_PORT = 0x2E;
// The processor's fan and two of the chassis are plugged in.
constexpr INT32 USUAL_FAN_SPEEDS[MONITOR_FAN_CHANNELS] = {1180, 0, 860, 740, 0, 0};

// From -`swing` to `swing` and back, once a minute.
INT32 Drift(INT32 swing) {
    EFI_TIME now{};
    if (BoardNumber("steady_sensors", 0) != 0 || IsError(gRT->GetTime(&now, nullptr))) {
        return 0;
    }
    const INT32 phase = now.Second < 30 ? now.Second : 60 - now.Second;
    return swing * (phase - 15) / 15;
}

INT32 Reading(std::string_view setting, INT32 usual, INT32 swing) {
    return static_cast<INT32>(BoardNumber(setting, usual + Drift(swing)));
}

class HardwareMonitor final : public IndexedChip {
    // Reading the first register of a pair latches the second, so that the two always belong together.
    UINT8 ReadPair(INT32 value) {
        Latched = value;
        return value >> 8;
    }

    UINT8 ReadRegister(UINT8 index) override {
        const MonitorRegister wanted{Bank(), index};
        if (wanted == MONITOR_BOARD_TEMPERATURE) {
            return BoardTemperature();
        }
        if (wanted == MONITOR_CPU_VOLTAGE) {
            return CpuVoltage() / MONITOR_MILLIVOLTS_PER_COUNT;
        }
        if (wanted == MONITOR_CPU_TEMPERATURE) {
            return ReadPair(CpuTemperature() / 5 * 0x80);
        }
        for (UINT8 channel = 0; channel < MONITOR_FAN_CHANNELS; ++channel) {
            if (wanted == MonitorFanSpeed(channel)) {
                return ReadPair(FanSpeed(channel));
            }
            if (wanted == MonitorFanSpeed(channel).Next()) {
                return Latched;
            }
        }
        return wanted == MONITOR_CPU_TEMPERATURE.Next() ? Latched : IndexedChip::ReadRegister(index);
    }

    void WriteRegister(UINT8 index, UINT8 value) override {
        if (MonitorRegister{Bank(), index} == MONITOR_CPU_TEMPERATURE_LIMIT) {
            LogBoard(u"temperature limit %d", value);
        }
        IndexedChip::WriteRegister(index, value);
    }

    UINT8 Bank() { return IndexedChip::ReadRegister(MONITOR_BANK_SELECT) & MONITOR_BANK_MASK; }

    UINT8 Latched = 0;
};

} // namespace

INT32 CpuTemperature() {
    return Reading("cpu_temperature", 385, 15) / 5 * 5;
}

INT32 BoardTemperature() {
    return Reading("board_temperature", 31, 1);
}

INT32 CpuVoltage() {
    return Reading("cpu_voltage", 1152, 24) / MONITOR_MILLIVOLTS_PER_COUNT * MONITOR_MILLIVOLTS_PER_COUNT;
}

INT32 FanSpeed(UINT8 channel) {
    return Reading(Narrow(Format(u"fan_%d", channel)), USUAL_FAN_SPEEDS[channel], USUAL_FAN_SPEEDS[channel] / 40);
}

EFI_STATUS InstallSuperIo() {
    static IndexedChip configuration;
    static HardwareMonitor monitor;
    configuration.Attach(CONFIGURATION_PORT);
    monitor.Attach(MONITOR_INDEX_PORT);
    return EFI_SUCCESS;
}
