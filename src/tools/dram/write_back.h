// Puts the timings that were marked in the DRAM timing editor into their fields of `Setup`.
#pragma once

#include "protocols/setup_variable.h"
#include "tools/dram/timing_data.h"

#include <algorithm>
#include <span>

// A field of `Setup` that takes one timing, and the range that the board allows in it.
struct TimingField {
    template <typename T>
    constexpr TimingField(SetupField<T> field, UINT16 minimum, UINT16 maximum, UINT16 (*convert)(UINT16) = nullptr)
        : Offset{field.Offset}, Width{sizeof(T)}, Minimum{minimum}, Maximum{maximum}, Convert{convert} {}

    void Store(MutableBytes setup, UINT16 value) const {
        value = std::clamp(Convert != nullptr ? Convert(value) : value, Minimum, Maximum);
        if (Width == sizeof(UINT8)) {
            SetupField<UINT8>{Offset}.Set(setup, static_cast<UINT8>(value));
        } else {
            SetupField<UINT16>{Offset}.Set(setup, value);
        }
    }

    UINTN Offset;
    UINTN Width;
    UINT16 Minimum;
    UINT16 Maximum;
    UINT16 (*Convert)(UINT16);
};

// The fields of the timings, in the order of the editor's rows. The board fills it in when the driver starts
// (board/board_profile.cpp).
struct DramTimingFields {
    // The first timings of both types of module.
    std::span<const TimingField> Common;
    // The timings after those, by the type of module.
    std::span<const TimingField> Ddr3;
    std::span<const TimingField> Ddr4;
};

inline constinit DramTimingFields gDramTimingFields;

// A module rounds the thirds of a rate such as 2666.67 down, and the board's list of rates rounds them up.
UINT16 RoundDdrRate(UINT16 rate);
// The voltage is given in hundredths of a volt.
UINT16 ToMillivolts(UINT16 value);
// Above 8 clocks, DDR3 has only even write recovery times.
UINT16 RoundWriteRecovery(UINT16 clocks);

// Keeps the value inside the range of its field. Stores nothing for a type of module or a timing that it does not know.
void StoreDramTiming(MutableBytes setup, UINT8 dimmType, UINTN timing, UINT16 value);

// Into the browser's copy of the variable, with the values that the protocol reports now.
EFI_STATUS WriteDramTimingsToSetup(const DramTimingMarks& marks);
