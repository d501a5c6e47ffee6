#include "platform/boot/boot_options.h"

#include "platform/board/load_options.h"
#include "platform/board/settings.h"
#include "platform/boot/boot_targets.h"
#include "uefi/variable.h"

namespace {

using OptionNumbers = std::vector<UINT16>;

// Lists the numbers of the options that the platform made, and so may delete.
constexpr StringView OWN_OPTIONS = u"PlatformBootOptions";
constexpr EFI_GUID OWN_OPTIONS_GUID = "3F6B1D52-8C07-4E9A-A1D4-75E20B9C6F38"_guid;
constexpr StringView BOOT_ORDER = u"BootOrder";

OptionNumbers ReadNumbers(StringView name, const EFI_GUID& guid) {
    const auto numbers = ReadArrayVariable<UINT16>(name, guid);
    return numbers ? OptionNumbers{numbers->begin(), numbers->end()} : OptionNumbers{};
}

EFI_STATUS WriteNumbers(StringView name, const EFI_GUID& guid, UINT32 attributes, const OptionNumbers& numbers) {
    return numbers == ReadNumbers(name, guid) ? EFI_SUCCESS
                                              : WriteVariable(name, guid, attributes, ElementBytes(numbers));
}

Result<UINT16> CreateOption(const BootTarget& target) {
    UINT16 number = 0;
    while (VariableExists(OptionName(number), EFI_GLOBAL_VARIABLE)) {
        ++number;
    }
    TRY(WriteLoadOption(number, target.Description, target.Path));
    return number;
}

class OptionKeeper {
public:
    // Takes the targets that have their option already out of the list. One that has left the order is made anew.
    void DropStaleOptions(std::vector<BootTarget>& targets) {
        for (const UINT16 number : std::exchange(Own, {})) {
            const auto path = ReadOptionPath(number);
            const auto target = path ? std::ranges::find(targets, *path, &BootTarget::Path) : targets.end();
            if (target != targets.end() && std::ranges::contains(Order, number)) {
                Own.push_back(number);
                targets.erase(target);
            } else if (!path || IsBootTargetPath(*path)) { // else the number has since been given to another's option
                Ignore(DeleteVariable(OptionName(number), EFI_GLOBAL_VARIABLE));
                std::erase(Order, number);
            }
        }
    }

    // A new disk goes to the end of the order.
    void Add(const BootTarget& target) {
        if (const auto number = CreateOption(target)) {
            std::erase(Order, *number);
            Order.push_back(*number);
            Own.push_back(*number);
        }
    }

    EFI_STATUS Store() const {
        TRY(WriteNumbers(OWN_OPTIONS, OWN_OPTIONS_GUID, VARIABLE_NV_BS, Own));
        return WriteNumbers(BOOT_ORDER, EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, Order);
    }

private:
    OptionNumbers Own = ReadNumbers(OWN_OPTIONS, OWN_OPTIONS_GUID);
    OptionNumbers Order = ReadNumbers(BOOT_ORDER, EFI_GLOBAL_VARIABLE);
};

} // namespace

EFI_STATUS RefreshBootOptions() {
    auto targets = BoardNumber("boot_options", 1) != 0 ? FindBootTargets() : std::vector<BootTarget>{};
    OptionKeeper keeper;
    keeper.DropStaleOptions(targets);
    for (const BootTarget& target : targets) {
        keeper.Add(target);
    }
    return keeper.Store();
}
