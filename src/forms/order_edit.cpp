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

EFI_STATUS EditOptionOrder(UINT32 index, OptionList list, UINTN position, UINT16 value) {
    const auto options = GetBootLists().Options(list);
    const auto isHidden = [&](UINT16 number) {
        const auto option = std::ranges::find(options, number, &ListedOption::Number);
        return option != options.end() && option->Hidden;
    };
    Order order = ParseOrder(gCurrentValues.Value(index));
    while (!order.empty() && isHidden(order.back())) {
        order.pop_back();
    }
    if (position >= order.size()) {
        return EFI_INVALID_PARAMETER;
    }
    EditOrder(order, position, value, GetBootLists().DisabledMarker(list));
    PutBack(index, 0, order);
    return EFI_SUCCESS;
}

EFI_STATUS SetLegacyDevOrderEntry(UINTN offset, UINT16 value) {
    const auto group = CurrentLegacyGroup();
    if (!group) {
        return EFI_NOT_FOUND;
    }
    const auto entry = TRY(LegacyOrderEntryAt(gCurrentValues.Value(VAR_INDEX_LEGACY_DEV_ORDER), group->OrderOffset));
    Order order = entry.Indices();
    const UINTN position = (offset - entry.IndicesOffset()) / sizeof(UINT16);
    if (offset < entry.IndicesOffset() || position >= order.size()) {
        return EFI_INVALID_PARAMETER;
    }
    EditOrder(order, position, value, GetBootLists().DisabledMarker(OptionList::Boot));
    PutBack(VAR_INDEX_LEGACY_DEV_ORDER, entry.IndicesOffset(), order);
    return EFI_SUCCESS;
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
    if (index == VAR_INDEX_LEGACY_DEV_ORDER) {
        return SetLegacyDevOrderEntry(offset, value);
    }
    const OptionList list = index == VAR_INDEX_BOOT_ORDER ? OptionList::Boot : OptionList::Driver;
    return EditOptionOrder(index, list, offset / sizeof(UINT16), value);
}
