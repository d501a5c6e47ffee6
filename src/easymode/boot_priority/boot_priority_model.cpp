#include "easymode/boot_priority/boot_priority_model.h"

#include "boot/load_option_list.h"
#include "core/hii_strings.h"
#include "forms/legacy_dev_order.h"
#include "forms/variable_cache.h"
#include "protocols/browser_variables.h"
#include "strings/boot_devices.h"
#include "strings/boot_priority.h"

namespace {

constexpr UINT32 BBS_TYPE_BEV = 0x80;

BootKind KindOfGroup(const BootOption& group) {
    const auto entry = LegacyOrderEntryAt(gCurrentValues.Value(VAR_INDEX_LEGACY_DEV_ORDER), group.LegacyOrderOffset);
    const UINT32 type = entry ? entry->DeviceType : 0;
    // These kinds have the numbers of their BBS device types.
    if (type >= static_cast<UINT32>(BootKind::Floppy) && type <= static_cast<UINT32>(BootKind::Network)) {
        return static_cast<BootKind>(type);
    }
    return type == BBS_TYPE_BEV ? BootKind::Bev : BootKind::Unknown;
}

BootPriorityItem ItemOf(const BootOption& option) {
    BootPriorityItem item{.Description = option.Description, .Devices = CachedOrder{}};
    if (option.IsBbsGroup()) {
        std::vector<UINT16> indices;
        for (const BbsDevice& device : option.Devices) {
            indices.push_back(device.BbsIndex);
            item.DeviceNames.push_back(device.DisplayName);
        }
        item.Kind = KindOfGroup(option);
        item.Devices = CachedOrder{std::move(indices), option.Number};
    }
    return item;
}

} // namespace

String BootPriorityItem::Caption() const {
    if (!Devices.IsUsable()) {
        return Description;
    }
    const std::optional<int> first = Devices.FirstEnabled();
    return first ? DeviceNames[*first] : OwnText(STR_DISABLED_IN_BBS_ORDER);
}

std::vector<CardContent> BootPriorityItem::DeviceCards() const {
    std::vector<CardContent> cards;
    cards.reserve(Devices.Count());
    for (const String& name : DeviceNames) {
        cards.push_back({name, Kind});
    }
    cards.push_back({OwnText(STR_DISABLED_DEVICES_CARD)});
    return cards;
}

BootPriorityModel::BootPriorityModel() {
    std::vector<UINT16> numbers;
    for (const BootOption& option : gBootOptionList.Options) {
        if (!option.IsHidden()) {
            numbers.push_back(option.Number);
            Items.push_back(ItemOf(option));
        }
    }
    Options = CachedOrder{std::move(numbers)};
    SyncFromCache();
}

bool BootPriorityModel::SyncFromCache() {
    bool changed = Options.SyncFromCache();
    for (BootPriorityItem& item : Items) {
        changed |= item.IsGroup() && item.Devices.SyncFromCache();
    }
    return changed;
}

std::vector<CardContent> BootPriorityModel::OptionCards() const {
    std::vector<CardContent> cards;
    cards.reserve(Options.Count());
    for (const BootPriorityItem& item : Items) {
        cards.push_back({item.Caption(), item.Kind});
    }
    cards.push_back({OwnText(STR_DISABLED_OPTIONS_CARD)});
    return cards;
}
