// The Super I/O: its configuration ports, and its hardware monitor.
#pragma once

#include "uefi/status.h"

// Each drifts slowly around a plausible value, unless the setting "steady_sensors" is 1 or its own setting holds it.
INT32 CpuTemperature();        // "cpu_temperature", in tenths of a degree; the chip shows halves
INT32 BoardTemperature();      // "board_temperature", in degrees
INT32 CpuVoltage();            // "cpu_voltage", in millivolts; the chip counts in sixteens
INT32 FanSpeed(UINT8 channel); // "fan_0" to "fan_5", in revolutions per minute

EFI_STATUS InstallSuperIo();
