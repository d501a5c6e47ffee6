// An order as the boot-priority list shows it: the enabled entries, then a divider, then the disabled ones. An entry is
// a boot option or a device of a legacy group. It keeps its index for good; the divider's index is the last.
#pragma once

#include "uefi/memory.h"

#include <vector>

class PriorityOrder {
public:
    // `ids` are the values that stand for the entries in the stored order.
    explicit PriorityOrder(std::vector<UINT16> ids = {});

    // With the divider.
    int Count() const { return static_cast<int>(Positions.size()); }
    int Divider() const { return Count() - 1; }
    // The first position is 1.
    int PositionOf(int index) const { return Positions[index]; }
    bool IsEnabled(int index) const { return PositionOf(index) < PositionOf(Divider()); }
    std::optional<int> FirstEnabled() const;
    std::vector<int> DisabledEntries() const;
    // The divider can be reached only while it has something behind it.
    int LastSelectable() const { return std::min(PositionOf(Divider()), Count() - 1); }

    // `positions` has each of 1 to Count() once.
    void SetPositions(std::vector<int> positions) { Positions = std::move(positions); }
    // Makes a disabled entry the last of the enabled ones.
    void Enable(int index);

    // A stored order has one value for each entry: its id or, if it is disabled, `marker`. Other values in it, such as
    // the numbers of hidden options, are no concern of these and keep their places.
    bool Fits(std::span<const UINT16> stored, UINT16 marker) const;
    void Load(std::span<const UINT16> stored);
    void Store(std::span<UINT16> stored, UINT16 marker) const;

private:
    bool Owns(UINT16 value, UINT16 marker) const { return value == marker || std::ranges::contains(Ids, value); }
    int IndexAt(int position) const;

    std::vector<UINT16> Ids;
    std::vector<int> Positions;
};
