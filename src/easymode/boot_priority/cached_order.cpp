#include "easymode/boot_priority/cached_order.h"

#include "boot/load_option_list.h"
#include "forms/legacy_dev_order.h"
#include "forms/variable_cache.h"
#include "protocols/browser_variables.h"

MutableBytes CachedOrder::Place() const {
    if (!Group) {
        return gCurrentValues.MutableValue(VAR_INDEX_BOOT_ORDER);
    }
    // Saving and loading defaults move the groups about in the variable.
    const BootOption* option = FindBootOption(*Group);
    if (option == nullptr) {
        return {};
    }
    const MutableBytes value = gCurrentValues.MutableValue(VAR_INDEX_LEGACY_DEV_ORDER);
    const auto entry = LegacyOrderEntryAt(value, option->LegacyOrderOffset);
    return entry ? value.subspan(entry->IndicesOffset(), entry->Indices().size() * sizeof(UINT16)) : MutableBytes{};
}

bool CachedOrder::SyncFromCache() {
    Order cached = ParseOrder(Place());
    if (cached == Known) {
        return false;
    }
    Known = std::move(cached);
    Usable = Divider() > 0 && Fits(Known, gBootOptionList.DisabledMarker);
    Load(Known);
    return true;
}

void CachedOrder::StoreToCache() {
    const MutableBytes place = Place();
    if (Order stored = ParseOrder(place); Fits(stored, gBootOptionList.DisabledMarker)) {
        Store(stored, gBootOptionList.DisabledMarker);
        std::ranges::copy(ElementBytes(stored), place.begin());
        Known = std::move(stored);
    }
}
