#include "boot/legacy_groups.h"

#include "boot/bbs_names.h"
#include "boot/boot_list.h"
#include "boot/device_identifier.h"
#include "boot/enumeration.h"
#include "boot/load_option_list.h"
#include "core/hii_strings.h"
#include "forms/legacy_dev_order.h"
#include "forms/order_edit.h"
#include "forms/variable_cache.h"
#include "protocols/browser_variables.h"
#include "protocols/setup_signals.h"
#include "strings/boot_devices.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

constexpr StringView LEGACY_DEV_ORDER = u"LegacyDevOrder";

constexpr UINT16 BbsIndexOf(UINT16 storedIndex) {
    return storedIndex & ~LEGACY_DEVICE_DISABLED;
}

// An option may name the device that it was made for in a second path.
bool BootOptionMatchesBbsEntry(const BootOption& option, const LegacyOrderEntry& entry, const BbsTable& table) {
    const Order indices = entry.Indices();
    if (indices.empty() || entry.DeviceType != option.BbsDeviceType()) {
        return false;
    }
    const auto device = table.PathOf(BbsIndexOf(indices.front()));
    if (option.FurtherPaths.empty() || !device) {
        return true;
    }
    const auto intended = DevicePath::Parse(option.FurtherPaths);
    return (intended && *intended == *device) || device->First().Type == entry.DeviceType;
}

struct MatchedGroup {
    BootOption* Option;
    LegacyOrderEntry Entry;
};

// The groups of `bootOrder` that have an entry in `value`; no entry serves two. Fails when a search gets to a malformed
// entry.
Result<std::vector<MatchedGroup>> MatchGroups(std::span<const UINT16> bootOrder, Bytes value, const BbsTable& table) {
    auto unused = LegacyOrderEntries(value);
    const bool wellFormed = value.size() == (unused.empty() ? 0 : unused.back().Offset + unused.back().Whole.size());
    std::vector<MatchedGroup> groups;
    for (const UINT16 number : bootOrder) {
        BootOption* option = FindBootOption(number);
        if (option == nullptr || !option->IsBbsGroup() ||
            std::ranges::contains(groups, option, &MatchedGroup::Option)) {
            continue;
        }
        const auto entry = std::ranges::find_if(
            unused, [&](const LegacyOrderEntry& each) { return BootOptionMatchesBbsEntry(*option, each, table); });
        if (entry != unused.end()) {
            groups.push_back({option, *entry});
            unused.erase(entry);
        } else if (!wellFormed) {
            return EFI_INVALID_PARAMETER;
        }
    }
    return groups;
}

// A device that has no path to be listed by counts as listed.
bool IsDeviceInDisabledDevs(const BbsTable& table, UINT16 index) {
    const auto device = table.PathOf(index);
    if (!device) {
        return true;
    }
    const auto paths = GetVariableAlloc(u"DisabledDevs", BootManagerGuid).value_or(Buffer<>{});
    for (Bytes rest = paths; const auto path = DevicePath::Parse(rest); rest = rest.subspan(path->AsBytes().size())) {
        if (*path == *device) {
            return true;
        }
    }
    return false;
}

// Each device of the table at most once, and the disabled ones last. The BIOS may have numbered its devices anew, so
// one stays disabled only if DisabledDevs confirms it.
Order SettleIndices(const LegacyOrderEntry& entry, const BbsTable& table) {
    Order indices;
    UINTN enabledCount = 0;
    for (const UINT16 stored : entry.Indices()) {
        const UINT16 index = BbsIndexOf(stored);
        if (table.Find(index) == nullptr || std::ranges::contains(indices, index, BbsIndexOf)) {
            continue;
        }
        if (stored != index && entry.DeviceType != BBS_EMBED_NETWORK && IsDeviceInDisabledDevs(table, index)) {
            indices.push_back(stored);
        } else {
            indices.push_back(index);
            std::swap(indices[enabledCount++], indices.back());
        }
    }
    return indices;
}

void DescribeDevices(BootOption& group, const Order& indices, const BbsTable& table) {
    group.Devices.clear();
    for (const UINT16 stored : indices) {
        const UINT16 index = BbsIndexOf(stored);
        const DeviceIdentity identity = GetDeviceIdentifier(*table.Find(index));
        group.Devices.push_back({index, FormatBbsDeviceText(table, index), {}, identity.Identifier});
        group.DeviceKind = identity.Kind;
    }
}

// Gives the number of groups.
Result<UINT16> RebuildOrders(const BbsTable& table) {
    UINT32 attributes = 0;
    const auto stored = GetVariableAlloc(LEGACY_DEV_ORDER, LegacyDevOrderGuid, &attributes);
    Buffer<UINT16> bootOrder = ReadBootOrder();
    if (!stored || bootOrder.empty()) {
        return UINT16{0};
    }
    const auto groups = TRY(MatchGroups(bootOrder, *stored, table));
    std::vector<UINT8> value;
    for (const auto& [option, entry] : groups) {
        const Order indices = SettleIndices(entry, table);
        option->LegacyOrderOffset = value.size();
        DescribeDevices(*option, indices, table);
        value.append_range(BytesOf(entry.DeviceType));
        // The length counts itself.
        value.append_range(BytesOf(static_cast<UINT16>((1 + indices.size()) * sizeof(UINT16))));
        value.append_range(ElementBytes(indices));
    }
    const auto dropped = std::ranges::remove_if(bootOrder, [&](UINT16 number) {
        const BootOption* option = FindBootOption(number);
        return option == nullptr ||
               (option->IsBbsGroup() && !std::ranges::contains(groups, option, &MatchedGroup::Option));
    });
    bootOrder.Truncate(bootOrder.size() - dropped.size());
    Ignore(WriteVariable(LEGACY_DEV_ORDER, LegacyDevOrderGuid, attributes, value));
    Ignore(WriteVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, ElementBytes(bootOrder)));
    return static_cast<UINT16>(groups.size());
}

EFI_STATUS TakeDefaultOrder(Bytes defaultOrder) {
    const BbsTable table = TRY(BbsTable::Get());
    const Buffer<UINT16> bootOrder = ReadBootOrder();
    if (bootOrder.empty()) {
        return EFI_NOT_FOUND;
    }
    auto value = TRY(Buffer<>::Allocate(defaultOrder.size()));
    UINTN offset = 0;
    for (const auto& [option, entry] : TRY(MatchGroups(bootOrder, defaultOrder, table))) {
        std::ranges::copy(entry.Whole, value.begin() + offset);
        option->LegacyOrderOffset = std::exchange(offset, offset + entry.Whole.size());
    }
    gCurrentValues.Replace(VAR_INDEX_LEGACY_DEV_ORDER, std::move(value));
    return EFI_SUCCESS;
}

} // namespace

void RebuildLegacyGroupDevices() {
    const auto table = BbsTable::Get();
    if (const auto groupCount = table ? RebuildOrders(*table) : table.error()) {
        Ignore(WriteVariable(u"LegacyDev", LegacyDevOrderGuid, VARIABLE_BS, BytesOf(*groupCount)));
        Ignore(WriteVariable(u"LegacyGroup", LegacyDevOrderGuid, VARIABLE_BS, BytesOf(UINT16{0})));
    }
}

void ApplyDefaultLegacyDevOrder(Bytes defaultOrder) {
    if (IsError(TakeDefaultOrder(defaultOrder))) {
        return;
    }
    const auto stored = GetVariableAlloc(LEGACY_DEV_ORDER, LegacyDevOrderGuid);
    if (stored && !std::ranges::equal(*stored, gCurrentValues.Value(VAR_INDEX_LEGACY_DEV_ORDER))) {
        SignalGuidNotify(BootOrderChangedEventGuid);
    }
}

String GetLegacyDevOrderName(const BootOption& group) {
    const auto first = FirstLegacyIndex(group);
    if (first == gBootOptionList.DisabledMarker) {
        return OwnText(STR_DISABLED_IN_BBS_ORDER);
    }
    const auto device = first ? std::ranges::find(group.Devices, *first, &BbsDevice::BbsIndex) : group.Devices.end();
    return device != group.Devices.end() ? device->DisplayName : group.Description;
}
