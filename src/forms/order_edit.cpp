#include "forms/order_edit.h"

#include "forms/legacy_dev_order.h"
#include "forms/variable_cache.h"
#include "protocols/browser_variables.h"
#include "uefi/byte_reader.h"

namespace {

constexpr UINT16 MAX_BBS_INDEX = 0xFF;

// An order never grows or shrinks by an edit, so it goes back where it came from.
void PutBack(UINT32 index, UINTN offset, const Order& order) {
    std::ranges::copy(ElementBytes(order), gCurrentValues.MutableValue(index).subspan(offset).begin());
}

void MarkDisabledOptions(UINT32 index, OptionList list) {
    Order order = ParseOrder(gCurrentValues.Value(index));
    for (const auto& option : GetBootLists().Options(list)) {
        if (!option.Active && !option.Hidden) {
            std::ranges::replace(order, option.Number, GetBootLists().DisabledMarker(list));
        }
    }
    PutBack(index, 0, order);
}

void MarkDisabledDevices() {
    for (const auto& entry : LegacyOrderEntries(gCurrentValues.Value(VAR_INDEX_LEGACY_DEV_ORDER))) {
        Order order = entry.Indices();
        const auto isDisabled = [](UINT16 device) { return device > MAX_BBS_INDEX; };
        std::ranges::replace_if(order, isDisabled, GetBootLists().DisabledMarker(OptionList::Boot));
        PutBack(VAR_INDEX_LEGACY_DEV_ORDER, entry.IndicesOffset(), order);
    }
}

// The entries of a cached order that may move, and the one among them that a question stands for.
struct OrderPlace {
    Order Entries;
    UINTN EntriesOffset = 0;
    UINT16 Marker = 0;
    UINTN Position = 0;
};

OrderPlace MovableOptions(UINT32 index, OptionList list) {
    const auto options = GetBootLists().Options(list);
    const auto isHidden = [&](UINT16 number) {
        const auto option = std::ranges::find(options, number, &ListedOption::Number);
        return option != options.end() && option->Hidden;
    };
    Order order = ParseOrder(gCurrentValues.Value(index));
    while (!order.empty() && isHidden(order.back())) {
        order.pop_back();
    }
    return {std::move(order), 0, GetBootLists().DisabledMarker(list)};
}

Result<OrderPlace> DevicesOfCurrentGroup() {
    const auto group = CurrentLegacyGroup();
    if (!group) {
        return EFI_NOT_FOUND;
    }
    const auto entry = TRY(LegacyOrderEntryAt(gCurrentValues.Value(VAR_INDEX_LEGACY_DEV_ORDER), group->OrderOffset));
    return OrderPlace{entry.Indices(), entry.IndicesOffset(), GetBootLists().DisabledMarker(OptionList::Boot)};
}

Result<OrderPlace> FindOrderPlace(UINT32 index, UINTN offset) {
    const OptionList list = index == VAR_INDEX_DRIVER_ORDER ? OptionList::Driver : OptionList::Boot;
    OrderPlace place = index == VAR_INDEX_LEGACY_DEV_ORDER ? TRY(DevicesOfCurrentGroup()) : MovableOptions(index, list);
    place.Position = (offset - place.EntriesOffset) / sizeof(UINT16);
    if (offset < place.EntriesOffset || place.Position >= place.Entries.size()) {
        return EFI_INVALID_PARAMETER;
    }
    return place;
}

} // namespace

Order ParseOrder(Bytes value) {
    Order order;
    for (ByteReader reader{value}; const auto entry = reader.U16();) {
        order.push_back(*entry);
    }
    return order;
}

bool IsOrderVariable(UINT32 index) {
    return index == VAR_INDEX_BOOT_ORDER || index == VAR_INDEX_DRIVER_ORDER || index == VAR_INDEX_LEGACY_DEV_ORDER;
}

void MarkDisabledPositions(UINT32 index) {
    if (index == VAR_INDEX_BOOT_ORDER) {
        MarkDisabledOptions(index, OptionList::Boot);
    } else if (index == VAR_INDEX_DRIVER_ORDER) {
        MarkDisabledOptions(index, OptionList::Driver);
    } else if (index == VAR_INDEX_LEGACY_DEV_ORDER) {
        MarkDisabledDevices();
    }
}

void EditOrder(std::span<UINT16> order, UINTN position, UINT16 value, UINT16 marker) {
    const auto edited = order.begin() + position;
    if (*edited == value) {
        return;
    }
    if (value == marker) {
        *edited = marker;
        std::rotate(edited, edited + 1, order.end());
        return;
    }
    const auto present = std::ranges::find(order, value);
    if (*edited != marker) {
        if (present != order.end()) {
            *present = *edited;
        }
        *edited = value;
    } else if (present != order.end()) {
        std::rotate(present, present + 1, std::find(present, order.end(), marker));
    } else {
        *std::ranges::find(order, marker) = value;
    }
}

EFI_STATUS EditCachedOrder(UINT32 index, UINTN offset, UINT16 value) {
    OrderPlace place = TRY(FindOrderPlace(index, offset));
    EditOrder(place.Entries, place.Position, value, place.Marker);
    PutBack(index, place.EntriesOffset, place.Entries);
    return EFI_SUCCESS;
}

Result<UINT16> GetAdjacentOrderEntry(UINT32 index, UINTN offset, bool up) {
    const OrderPlace place = TRY(FindOrderPlace(index, offset));
    const UINT16 own = place.Entries[place.Position];
    const bool atEnd = up ? place.Position == 0 : place.Position + 1 == place.Entries.size();
    if (atEnd || own == place.Marker) {
        return own;
    }
    const UINT16 neighbour = place.Entries[up ? place.Position - 1 : place.Position + 1];
    return neighbour != place.Marker ? neighbour : own;
}
