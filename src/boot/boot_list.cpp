#include "boot/boot_list.h"

#include "boot/legacy_groups.h"
#include "boot/load_option_list.h"
#include "forms/legacy_dev_order.h"
#include "forms/order_edit.h"
#include "forms/variable_cache.h"
#include "protocols/browser_variables.h"

#include <algorithm>

namespace {

bool CountsDevices(const BootOption& option, ListItems items) {
    return items == ListItems::Devices && option.IsBbsGroup();
}

UINTN CountItems(const BootOption& option, ListItems items) {
    return CountsDevices(option, items) ? option.Devices.size() : 1;
}

} // namespace

std::optional<BootListEntry> FindBootListItem(UINT16 index, ListItems items) {
    UINTN rest = index;
    for (BootOption& option : gBootOptionList.Options) {
        if (rest < CountItems(option, items)) {
            return BootListEntry{&option, CountsDevices(option, items) ? std::optional{rest} : std::nullopt};
        }
        rest -= CountItems(option, items);
    }
    return std::nullopt;
}

UINT16 CountBootListItems() {
    UINTN count = 0;
    for (const BootOption& option : gBootOptionList.Options) {
        count += CountItems(option, ListItems::Devices);
    }
    return std::min<UINTN>(count, UINT16_MAX);
}

String GetBootOptionName(const BootOption& option) {
    return option.IsBbsGroup() ? GetLegacyDevOrderName(option) : option.Description;
}

std::optional<String> GetBootListItemName(UINT16 index, ListItems items) {
    const auto item = FindBootListItem(index, items);
    if (!item || item->Option->IsHidden()) {
        return std::nullopt;
    }
    return item->Device ? item->Option->Devices[*item->Device].DisplayName : GetBootOptionName(*item->Option);
}

bool IsBootListItemDisabled(UINT16 index) {
    const auto item = FindBootListItem(index, ListItems::Options);
    if (!item) {
        return false;
    }
    return item->Option->IsBbsGroup() ? IsLegacyDeviceDisabled(*item->Option) : IsBootOptionDisabled(*item->Option);
}

bool IsBootOptionDisabled(const BootOption& option) {
    const auto value = GetCurrentVariable(VAR_INDEX_BOOT_ORDER);
    Order order = ParseOrder(value ? value->Span() : Bytes{});
    order.resize(std::min(order.size(), gBootOptionList.Options.size()));
    return !std::ranges::contains(order, option.Number);
}

bool IsLegacyDeviceDisabled(const BootOption& group) {
    const UINT16 marker = gBootOptionList.DisabledMarker;
    return IsBootOptionDisabled(group) || FirstLegacyIndex(group).value_or(marker) == marker;
}

std::optional<UINT16> FirstLegacyIndex(const BootOption& group) {
    const auto value = GetCurrentVariable(VAR_INDEX_LEGACY_DEV_ORDER);
    const auto entry = LegacyOrderEntryAt(value ? value->Span() : Bytes{}, group.LegacyOrderOffset);
    const auto indices = entry ? entry->Indices() : Order{};
    return indices.empty() ? std::nullopt : std::optional{indices.front()};
}
