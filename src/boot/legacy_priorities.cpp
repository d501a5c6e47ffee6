#include "boot/legacy_priorities.h"

#include "boot/bbs_table.h"
#include "boot/enumeration.h"
#include "boot/load_option_list.h"
#include "forms/legacy_dev_order.h"
#include "forms/order_edit.h"
#include "forms/variable_cache.h"
#include "protocols/browser_variables.h"
#include "uefi/variable.h"

namespace {

// Those of the group's entry in a LegacyDevOrder value, without the disabled ones.
Result<Order> EnabledIndices(Bytes value, const BootOption& group) {
    Order indices = TRY(LegacyOrderEntryAt(value, group.LegacyOrderOffset)).Indices();
    indices.resize(std::min(indices.size(), group.Devices.size()));
    std::erase_if(indices, [](UINT16 index) { return (index & LEGACY_DEVICE_DISABLED) != 0; });
    return indices;
}

template <typename Visit>
void ForEachGroup(std::span<const UINT16> order, Visit visit) {
    for (const UINT16 number : order) {
        const BootOption* option = FindBootOption(number);
        if (option != nullptr && option->IsBbsGroup() && !visit(*option)) {
            return;
        }
    }
}

// Hands out the priorities from 0 on, after taking back those of the boot before.
class PriorityCounter {
public:
    explicit PriorityCounter(const BbsTable& table) : Table{table} {
        for (BBS_TABLE& entry : Table.Entries) {
            if (entry.BootPriority < BBS_DO_NOT_BOOT_FROM) {
                entry.BootPriority = BBS_UNPRIORITIZED_ENTRY;
            }
        }
    }

    void Give(UINT16 index) {
        if (BBS_TABLE* entry = Table.Find(index)) {
            entry->BootPriority = Next++;
        }
    }

    bool HasGivenAny() const { return Next != 0; }

    void MarkLegacyGroupDevices(const BootOption& group) {
        RankGroup(group, [](UINT16 priority) { return priority != 0 && priority != BBS_DO_NOT_BOOT_FROM; });
    }

    void SetLegacyGroupPriorities() {
        ForEachGroup(ReadBootOrder(), [this](const BootOption& group) {
            return RankGroup(group, [](UINT16 priority) { return priority == BBS_UNPRIORITIZED_ENTRY; });
        });
    }

private:
    UINT16 PriorityOf(UINT16 index) const {
        return Table.Find(index) != nullptr ? UINT16{Table.Find(index)->BootPriority} : BBS_IGNORE_ENTRY;
    }

    // By the stored order. False when the group's entry is missing or malformed.
    bool RankGroup(const BootOption& group, bool (*isOpen)(UINT16 priority)) {
        const auto enabled = EnabledIndices(Stored, group);
        if (!enabled) {
            return false;
        }
        for (const BbsDevice& device : group.Devices) {
            // A disabled device that has a place already is the one that the user has just chosen.
            BBS_TABLE* entry = Table.Find(device.BbsIndex);
            if (entry != nullptr && entry->BootPriority >= BBS_DO_NOT_BOOT_FROM &&
                !std::ranges::contains(*enabled, device.BbsIndex)) {
                entry->BootPriority = BBS_DO_NOT_BOOT_FROM;
            }
        }
        for (const UINT16 index : *enabled) {
            if (isOpen(PriorityOf(index))) {
                Give(index);
            }
        }
        return true;
    }

    BbsTable Table;
    Buffer<> Stored = GetVariableAlloc(u"LegacyDevOrder", LegacyDevOrderGuid).value_or(Buffer<>{});
    UINT16 Next = 0;
};

} // namespace

void RebuildLegacyGroups(const BootOption& option, std::span<const UINT16> remainingOrder) {
    const auto table = BbsTable::Get();
    if (!table) {
        return;
    }
    PriorityCounter priorities{*table};
    ForEachGroup(remainingOrder.empty() ? std::span{&option.Number, 1} : remainingOrder, [&](const BootOption& group) {
        priorities.MarkLegacyGroupDevices(group);
        return true;
    });
}

EFI_STATUS PrepareLegacyBoot(const BootOption& group, std::optional<UINTN> device) {
    PriorityCounter priorities{TRY(BbsTable::Get())};
    if (device) {
        priorities.Give(group.Devices[*device].BbsIndex);
    } else {
        const auto edited = GetCurrentVariable(VAR_INDEX_LEGACY_DEV_ORDER);
        const auto enabled = EnabledIndices(edited ? edited->Span() : Bytes{}, group);
        if (!enabled) {
            return EFI_NOT_FOUND;
        }
        for (const UINT16 index : *enabled) {
            priorities.Give(index);
        }
    }
    const bool hasDevice = priorities.HasGivenAny();
    priorities.SetLegacyGroupPriorities();
    return hasDevice ? EFI_SUCCESS : EFI_UNSUPPORTED;
}
