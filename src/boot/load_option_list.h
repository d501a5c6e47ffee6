// The boot options, or the driver options, in the order in which the firmware lists their variables.
#pragma once

#include "boot/boot_option.h"

// Every enumeration replaces the records, and a started program may cause one: across a boot, keep the number.
struct LoadOptionList {
    std::vector<BootOption> Options;
    // The highest number that no option has. It stands for a disabled position in the cached orders.
    UINT16 DisabledMarker = 0xFFFF;

    // The first with that number, or nullptr.
    BootOption* Find(UINT16 number);
    void ChooseDisabledMarker();

    // Every option once: the active ones that `stored` names, the other active ones, the inactive ones; and then the
    // hidden ones moved to the end.
    std::vector<UINT16> NormalizedOrder(std::span<const UINT16> stored);
    // The others keep their sequence. A number without an option counts as not hidden.
    void MoveHiddenOptionsLast(std::span<UINT16> order);
};

extern LoadOptionList gBootOptionList;
extern LoadOptionList gDriverOptionList;

inline BootOption* FindBootOption(UINT16 number) {
    return gBootOptionList.Find(number);
}
