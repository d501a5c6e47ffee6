#include "boot/setup_boot_lists.h"

#include "boot/boot_targets.h"
#include "boot/load_option_list.h"
#include "forms/boot_lists.h"

namespace {

LoadOptionList& ListOf(OptionList list) {
    return list == OptionList::Boot ? gBootOptionList : gDriverOptionList;
}

std::optional<UINT16> BbsDeviceType(const BootOption& option) {
    if (!option.IsBbsGroup()) {
        return {};
    }
    return ByteReader{option.FilePath.First().Data}.U16().value_or(0);
}

class SetupBootLists final : public BootLists {
public:
    std::vector<ListedOption> Options(OptionList list) const override {
        std::vector<ListedOption> options;
        for (const BootOption& option : ListOf(list).Options) {
            options.push_back({option.Number, option.IsActive(), option.IsHidden(), BbsDeviceType(option)});
        }
        return options;
    }

    String OptionName(OptionList list, UINT16 number) const override {
        const BootOption* option = ListOf(list).Find(number);
        return option != nullptr ? GetBootOptionName(*option) : String{};
    }

    UINT16 DisabledMarker(OptionList list) const override { return ListOf(list).DisabledMarker; }

    void SetActive(OptionList list, UINT16 number, bool active) override {
        if (BootOption* option = ListOf(list).Find(number)) {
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

    void BootListItem(UINT16 index) override { Ignore(::BootListItem(index, ListItems::Options)); }
    EFI_STATUS BootFvFile(const EFI_GUID& file) override { return ::BootFvFile(file); }
    EFI_STATUS BootFileFromAnyDevice(StringView path) override { return ::BootFileFromAnyDevice(path); }
};

SetupBootLists gSetupBootLists;

} // namespace

void OfferBootListsToSetup() {
    SetBootLists(gSetupBootLists);
}
