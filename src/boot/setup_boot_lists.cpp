#include "boot/setup_boot_lists.h"

#include "boot/bbs_table.h"
#include "boot/boot_targets.h"
#include "boot/driver_health.h"
#include "boot/legacy_groups.h"
#include "boot/load_option_list.h"
#include "forms/boot_lists.h"
#include "forms/special_controls.h"

namespace {

LoadOptionList& ListOf(OptionList list) {
    return list == OptionList::Boot ? gBootOptionList : gDriverOptionList;
}

BootOption* FindOption(OptionList list, UINT16 number) {
    return ListOf(list).Find(number);
}

class SetupBootLists final : public BootLists, public DriverHealthTexts {
public:
    std::vector<ListedOption> Options(OptionList list) const override {
        std::vector<ListedOption> options;
        for (const BootOption& option : ListOf(list).Options) {
            options.push_back({option.Number, option.IsActive(), option.IsHidden(), option.BbsDeviceType()});
        }
        return options;
    }

    String OptionName(OptionList list, UINT16 number) const override {
        const BootOption* option = FindOption(list, number);
        return option != nullptr ? GetBootOptionName(*option) : String{};
    }

    UINT16 DisabledMarker(OptionList list) const override { return ListOf(list).DisabledMarker; }

    void SetActive(OptionList list, UINT16 number, bool active) override {
        if (BootOption* option = FindOption(list, number)) {
            option->Attributes = (option->Attributes & ~LOAD_OPTION_ACTIVE) | (active ? LOAD_OPTION_ACTIVE : 0);
        }
    }

    std::optional<LegacyGroup> FindLegacyGroup(UINT16 number) const override {
        const BootOption* option = FindBootOption(number);
        if (option == nullptr || !option->IsBbsGroup()) {
            return {};
        }
        LegacyGroup group{option->LegacyOrderOffset};
        for (const BbsDevice& device : option->Devices) {
            group.Devices.push_back({device.BbsIndex, device.DisplayName});
        }
        return group;
    }

    void SetLegacyGroupOffset(UINT16 number, UINTN orderOffset) override {
        if (BootOption* option = FindBootOption(number)) {
            option->LegacyOrderOffset = orderOffset;
        }
    }

    std::vector<UINT8> LegacyDevicePath(UINT16 bbsIndex) const override {
        const auto path = BbsTable::Get().value_or(BbsTable{}).PathOf(bbsIndex);
        return path ? std::vector<UINT8>{std::from_range, path->AsBytes()} : std::vector<UINT8>{};
    }

    void ApplyDefaultLegacyDevOrder(Bytes defaultOrder) override { ::ApplyDefaultLegacyDevOrder(defaultOrder); }

    void BootListItem(UINT16 index) override { Ignore(::BootListItem(index, ListItems::Options)); }
    EFI_STATUS BootFvFile(const EFI_GUID& file) override { return ::BootFvFile(file); }
    EFI_STATUS BootFileFromAnyDevice(StringView path) override { return ::BootFileFromAnyDevice(path); }

    void RefreshDriverHealthControllers(UINT16 driverIndex) override { ::RefreshDriverHealthControllers(driverIndex); }
    bool ProcessDriverHealthController(const ControlRecord& control, UINT16 index) override {
        return ::ProcessDriverHealthController(control.PageNumber, index);
    }
    std::optional<String> DriverText(UINT16 index) const override { return GetDriverHealthItemText(index); }
    std::optional<String> ControllerText(UINT16 index) const override { return GetDriverHealthControllerText(index); }
};

SetupBootLists gSetupBootLists;

} // namespace

void OfferBootListsToSetup() {
    SetBootLists(gSetupBootLists);
    SetDriverHealthTexts(gSetupBootLists);
}
