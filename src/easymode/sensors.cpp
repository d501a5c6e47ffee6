#include "easymode/sensors.h"

#include "core/hardware_monitor.h"
#include "uefi/format.h"

namespace {

// A lower reading means that the fan stands still.
constexpr int SLOWEST_FAN = 165;

int ReadWholeDegrees(MonitorRegister source) {
    return static_cast<INT8>(ReadMonitorRegister(source));
}

} // namespace

int ReadCpuTemperature() {
    const int degrees = ReadWholeDegrees(MONITOR_CPU_TEMPERATURE);
    const int halves = ReadMonitorRegister(MONITOR_CPU_TEMPERATURE.Next()) >> 7;
    return degrees * 10 + halves * 5;
}

int ReadBoardTemperature() {
    return ReadWholeDegrees(MONITOR_BOARD_TEMPERATURE) * 10;
}

int ReadCpuVoltage() {
    return ReadMonitorRegister(MONITOR_CPU_VOLTAGE) * MONITOR_MILLIVOLTS_PER_COUNT;
}

int ReadFanRpm(UINT8 channel) {
    const int high = ReadMonitorRegister(MonitorFanSpeed(channel));
    const int speed = high * 256 + ReadMonitorRegister(MonitorFanSpeed(channel).Next());
    return speed >= SLOWEST_FAN ? speed : 0;
}

String FormatFixedPoint(int value, int decimals) {
    String digits = Format(u"%0*d", decimals + 1, value < 0 ? -value : value);
    digits.insert(digits.size() - decimals, 1, u'.');
    return value < 0 ? u'-' + digits : digits;
}
