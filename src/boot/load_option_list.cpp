#include "boot/load_option_list.h"

#include <algorithm>

LoadOptionList gBootOptionList;
LoadOptionList gDriverOptionList;

BootOption* LoadOptionList::Find(UINT16 number) {
    const auto option = std::ranges::find(Options, number, &BootOption::Number);
    return option != Options.end() ? &*option : nullptr;
}

void LoadOptionList::ChooseDisabledMarker() {
    DisabledMarker = 0xFFFF;
    while (DisabledMarker != 0 && Find(DisabledMarker) != nullptr) {
        --DisabledMarker;
    }
}

std::vector<UINT16> LoadOptionList::NormalizedOrder(std::span<const UINT16> stored) {
    std::vector<UINT16> order;
    const auto take = [&](UINT16 number, bool active) {
        const BootOption* option = Find(number);
        if (option != nullptr && option->IsActive() == active && !std::ranges::contains(order, number)) {
            order.push_back(number);
        }
    };
    for (const UINT16 number : stored) {
        take(number, true);
    }
    for (const bool active : {true, false}) {
        for (const BootOption& option : Options) {
            take(option.Number, active);
        }
    }
    MoveHiddenOptionsLast(order);
    return order;
}

void LoadOptionList::MoveHiddenOptionsLast(std::span<UINT16> order) {
    auto firstHidden = order.begin();
    for (UINT16& number : order) {
        const BootOption* option = Find(number);
        if (option == nullptr || !option->IsHidden()) {
            std::swap(*firstHidden++, number);
        }
    }
}
