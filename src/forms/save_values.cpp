#include "forms/save_values.h"

#include "forms/form_database.h"
#include "forms/legacy_dev_order.h"
#include "forms/order_edit.h"
#include "forms/variable_cache.h"
#include "forms/variable_storage.h"
#include "protocols/setup_signals.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

bool Holds(const Result<Buffer<>>& stored, Bytes value) {
    return stored ? std::ranges::equal(*stored, value) : value.empty();
}

// A write that fails loses nothing when the variable already has the value.
EFI_STATUS EnsureVariable(StringView name, const EFI_GUID& guid, UINT32 attributes, Bytes value) {
    const EFI_STATUS status = WriteVariable(name, guid, attributes, value);
    return IsError(status) && Holds(GetVariableAlloc(name, guid), value) ? EFI_SUCCESS : status;
}

EFI_STATUS SaveActiveBit(OptionList list, const ListedOption& option) {
    const String name = Format(list == OptionList::Boot ? u"Boot%04X" : u"Driver%04X", option.Number);
    if (auto value = GetVariableAlloc(name, EFI_GLOBAL_VARIABLE); value && !value->empty()) {
        UINT8& attributes = (*value)[0];
        attributes = option.Active ? attributes | LOAD_OPTION_ACTIVE : attributes & ~LOAD_OPTION_ACTIVE;
        TRY(EnsureVariable(name, EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, *value));
    }
    GetBootLists().SetActive(list, option.Number, option.Active);
    return EFI_SUCCESS;
}

// An order can be shorter than the list, as a default order is that dates from before a disk was added. The options
// that it neither names nor has a disabled position for stay as they are.
void AppendUnmentioned(Order& order, std::span<const ListedOption> options, UINT16 marker) {
    const auto isMissing = [&order](const ListedOption& option) {
        return !option.Hidden && !std::ranges::contains(order, option.Number);
    };
    INTN surplus = std::ranges::count_if(options, isMissing) - std::ranges::count(order, marker);
    for (const ListedOption& option : options) {
        if (surplus > 0 && option.Active && isMissing(option)) {
            order.push_back(option.Number);
            --surplus;
        }
    }
    order.insert(order.end(), std::max<INTN>(surplus, 0), marker);
    for (const ListedOption& option : options) {
        if (option.Hidden && !std::ranges::contains(order, option.Number)) {
            order.push_back(option.Number);
        }
    }
}

// Makes active the options that the order names, and puts the others in the places of its markers.
void ResolveMarkers(Order& order, std::span<ListedOption> options, UINT16 marker) {
    for (ListedOption& option : options) {
        if (option.Hidden) {
            continue;
        }
        option.Active = std::ranges::contains(order, option.Number);
        if (const auto place = std::ranges::find(order, marker); !option.Active && place != order.end()) {
            *place = option.Number;
        }
    }
}

EFI_STATUS SaveOptionOrder(OptionList list, Order order) {
    auto options = GetBootLists().Options(list);
    const UINT16 marker = GetBootLists().DisabledMarker(list);
    AppendUnmentioned(order, options, marker);
    ResolveMarkers(order, options, marker);

    EFI_STATUS status = EFI_SUCCESS;
    for (const ListedOption& option : options) {
        status = FirstError(status, SaveActiveBit(list, option));
    }
    const StringView name = list == OptionList::Boot ? u"BootOrder" : u"DriverOrder";
    if (list == OptionList::Boot && !Holds(GetVariableAlloc(name, EFI_GLOBAL_VARIABLE), ElementBytes(order))) {
        SignalGuidNotify(BootOrderChangedEventGuid);
    }
    return FirstError(status, EnsureVariable(name, EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, ElementBytes(order)));
}

// The legacy groups in boot order, in both of their forms.
struct LegacyLayout {
    std::vector<UINT8> Edited;
    std::vector<UINT8> Stored;
    std::vector<UINT8> DisabledDevicePaths;

    void Append(const LegacyOrderEntry& entry, const LegacyGroup& group) {
        Order indices = entry.Indices();
        const UINT16 marker = GetBootLists().DisabledMarker(OptionList::Boot);
        for (const LegacyDevice& device : group.Devices) {
            const auto place = std::ranges::find(indices, marker);
            if (place != indices.end() && !std::ranges::contains(indices, device.BbsIndex)) {
                *place = LEGACY_DEVICE_DISABLED | device.BbsIndex;
                DisabledDevicePaths.append_range(GetBootLists().LegacyDevicePath(device.BbsIndex));
            }
        }
        Edited.append_range(entry.Whole);
        Stored.append_range(entry.Whole.first(LegacyOrderEntry::HEADER_SIZE));
        Stored.append_range(ElementBytes(indices));
        Stored.resize(Edited.size());
    }

    // Both keep the size of the cached value: what no group filled stays zero.
    void PadTo(UINTN size) {
        Edited.resize(size);
        Stored.resize(size);
    }
};

LegacyLayout LayOutLegacyGroups(Bytes cached, const Order& bootOrder) {
    LegacyLayout layout;
    Order done;
    for (const UINT16 number : bootOrder) {
        const auto group = GetBootLists().FindLegacyGroup(number);
        if (!group || group->Devices.empty() || std::ranges::contains(done, number)) {
            continue;
        }
        const auto entry = LegacyOrderEntryAt(cached, group->OrderOffset);
        if (!entry) {
            break;
        }
        done.push_back(number);
        GetBootLists().SetLegacyGroupOffset(number, layout.Edited.size());
        layout.Append(*entry, *group);
    }
    if (!layout.Edited.empty()) {
        layout.PadTo(cached.size());
    }
    return layout;
}

EFI_STATUS SaveLegacyDevOrder(Bytes cached) {
    const auto bootOrder = GetVariableAlloc(u"BootOrder", EFI_GLOBAL_VARIABLE);
    const LegacyLayout layout = LayOutLegacyGroups(cached, bootOrder ? ParseOrder(*bootOrder) : Order{});
    if (layout.Edited.empty()) {
        return EFI_SUCCESS;
    }
    TRY(gCurrentValues.Assign(VAR_INDEX_LEGACY_DEV_ORDER, layout.Edited));

    UINT32 attributes = VARIABLE_NV_BS_RT;
    const auto stored = GetVariableAlloc(u"LegacyDevOrder", LegacyDevOrderGuid, &attributes);
    if (stored && !Holds(stored, layout.Stored)) {
        SignalGuidNotify(BootOrderChangedEventGuid);
    }
    const EFI_STATUS status = EnsureVariable(u"LegacyDevOrder", LegacyDevOrderGuid, attributes, layout.Stored);
    return FirstError(status,
                      EnsureVariable(u"DisabledDevs", BootManagerGuid, VARIABLE_NV_BS, layout.DisabledDevicePaths));
}

// Some drivers take their values only through callbacks, and neither give nor accept any through the router. The cache
// then holds their defaults, and as long as those are unchanged there is nothing to save.
bool NothingIsLost(UINT32 index, Bytes value) {
    const auto stored = GetVariableByIndex(index);
    if (stored) {
        return Holds(stored, value);
    }
    return stored.Status() != EFI_OUT_OF_RESOURCES && !IsDirectVariable(index, Forms().Variables[index]) &&
           std::ranges::equal(gStdDefaultValues.Value(index), value);
}

EFI_STATUS SaveVariable(UINT32 index, Bytes value) {
    const VariableRecord& record = Forms().Variables[index];
    // A variable that no formset of this session declares has no driver to be routed to, and no question edited it.
    if ((record.Orphaned || record.HiiHandle == nullptr) && !IsDirectVariable(index, record)) {
        return EFI_SUCCESS;
    }
    const EFI_STATUS status = SetVariableByIndex(index, value);
    if (!IsError(status)) {
        gCurrentValues.MarkUnedited(index);
    }
    return IsError(status) && NothingIsLost(index, value) ? EFI_SUCCESS : status;
}

} // namespace

EFI_STATUS SaveEditedValue(UINT32 index) {
    // Some drivers act on every value that they are given, as a network boot driver does by making a boot option.
    if (!IsDirectVariable(index, Forms().Variables[index]) && !gCurrentValues.IsEdited(index)) {
        return EFI_SUCCESS;
    }
    return SaveCurrentValue(index);
}

EFI_STATUS SaveCurrentValue(UINT32 index) {
    if (gCurrentValues.Value(index).empty()) {
        return EFI_SUCCESS;
    }
    const auto value = TRY(CopyCachedVariable(index));
    switch (index) {
    case VAR_INDEX_BOOT_ORDER:
        return SaveOptionOrder(OptionList::Boot, ParseOrder(value));
    case VAR_INDEX_DRIVER_ORDER:
        return SaveOptionOrder(OptionList::Driver, ParseOrder(value));
    case VAR_INDEX_LEGACY_DEV_ORDER:
        return SaveLegacyDevOrder(value);
    default:
        return SaveVariable(index, value);
    }
}
