#include "core/hardware_monitor.h"

#include "core/hardware.h"

namespace {

constexpr Port<UINT8> INDEX{MONITOR_INDEX_PORT};
constexpr Port<UINT8> DATA{MONITOR_DATA_PORT};
constexpr UINT8 NOTHING_ANSWERS = 0xFF;

void Select(MonitorRegister wanted) {
    INDEX.Write(MONITOR_BANK_SELECT);
    DATA.Update(MONITOR_BANK_MASK, wanted.Bank);
    INDEX.Write(wanted.Index);
}

} // namespace

bool IsHardwareMonitorPresent() {
    INDEX.Write(MONITOR_BANK_SELECT);
    return DATA.Read() != NOTHING_ANSWERS;
}

UINT8 ReadMonitorRegister(MonitorRegister source) {
    Select(source);
    return DATA.Read();
}

void WriteMonitorRegister(MonitorRegister target, UINT8 value) {
    Select(target);
    DATA.Write(value);
}
