// The readings of the hardware monitor that the dashboard shows.
#pragma once

#include "uefi/types.h"

// In tenths of a degree Celsius.
int ReadCpuTemperature();
int ReadBoardTemperature();
// In millivolts.
int ReadCpuVoltage();
// In revolutions per minute; 0 for a fan that stands still.
int ReadFanRpm(UINT8 channel);

// With a point before the last `decimals` digits: -5 with one decimal gives "-0.5".
String FormatFixedPoint(int value, int decimals);
