#include "easymode/boot_priority/priority_order.h"

PriorityOrder::PriorityOrder(std::vector<UINT16> ids) : Ids{std::move(ids)}, Positions(Ids.size() + 1) {
    Load(Ids);
}

int PriorityOrder::IndexAt(int position) const {
    return static_cast<int>(std::ranges::find(Positions, position) - Positions.begin());
}

std::optional<int> PriorityOrder::FirstEnabled() const {
    const int first = IndexAt(1);
    return first != Divider() ? std::optional{first} : std::nullopt;
}

std::vector<int> PriorityOrder::DisabledEntries() const {
    std::vector<int> disabled;
    for (int index = 0; index < Divider(); ++index) {
        if (!IsEnabled(index)) {
            disabled.push_back(index);
        }
    }
    return disabled;
}

void PriorityOrder::Enable(int index) {
    const int from = PositionOf(index);
    const int to = PositionOf(Divider());
    for (int& position : Positions) {
        if (position >= to && position < from) {
            ++position;
        }
    }
    Positions[index] = to;
}

bool PriorityOrder::Fits(std::span<const UINT16> stored, UINT16 marker) const {
    return std::ranges::count_if(stored, [&](UINT16 value) { return Owns(value, marker); }) >= std::ssize(Ids);
}

void PriorityOrder::Load(std::span<const UINT16> stored) {
    std::ranges::fill(Positions, 0);
    int last = 0;
    const auto place = [&](int& position) { position = position != 0 ? position : ++last; };
    for (const UINT16 value : stored) {
        if (const auto id = std::ranges::find(Ids, value); id != Ids.end()) {
            place(Positions[id - Ids.begin()]);
        }
    }
    place(Positions.back());
    std::ranges::for_each(Positions, place);
}

void PriorityOrder::Store(std::span<UINT16> stored, UINT16 marker) const {
    int position = 0;
    for (UINT16& value : stored) {
        if (Owns(value, marker)) {
            value = ++position < PositionOf(Divider()) ? Ids[IndexAt(position)] : marker;
        }
    }
}
