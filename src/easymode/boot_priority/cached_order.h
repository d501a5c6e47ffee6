// A PriorityOrder that stands for a value of the variable cache. The advanced pages, loading defaults and discarding
// work on the same value, so it is read again before every use. Nothing here reaches storage.
#pragma once

#include "easymode/boot_priority/priority_order.h"
#include "forms/order_edit.h"

class CachedOrder : public PriorityOrder {
public:
    // The ids are numbers of boot options or, with the number of a legacy group, BBS indices of its devices.
    explicit CachedOrder(std::vector<UINT16> ids = {}, std::optional<UINT16> group = {})
        : PriorityOrder{std::move(ids)}, Group{group} {}

    // False while the value is absent or too short. Then there is nothing to show, and nothing is written.
    bool IsUsable() const { return Usable; }

    // True if it has taken over a change that was made elsewhere.
    bool SyncFromCache();
    void StoreToCache();

private:
    // Where in its variable the order is now.
    MutableBytes Place() const;

    std::optional<UINT16> Group;
    // As last taken over or written.
    Order Known;
    bool Usable = false;
};
