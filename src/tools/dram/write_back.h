// Puts the timings that were marked in the DRAM timing editor into their fields of `Setup`.
#pragma once

#include "tools/dram/timing_data.h"

// A module rounds the thirds of a rate such as 2666.67 down, and the board's list of rates rounds them up.
UINT16 RoundDdrRate(UINT16 rate);

// Keeps the value inside the range of its field. Stores nothing for a type of module that it does not know.
void StoreDramTiming(MutableBytes setup, UINT8 dimmType, UINTN timing, UINT16 value);

// Into the browser's copy of the variable, with the values that the protocol reports now.
EFI_STATUS WriteDramTimingsToSetup(const DramTimingMarks& marks);
