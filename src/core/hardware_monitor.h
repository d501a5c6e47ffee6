// Access to the registers of the board's hardware monitor. Each access selects its bank first.
#pragma once

#include "protocols/hardware_monitor.h"

bool IsHardwareMonitorPresent();
UINT8 ReadMonitorRegister(MonitorRegister source);
void WriteMonitorRegister(MonitorRegister target, UINT8 value);
