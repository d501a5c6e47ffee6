#include "platform/boot/boot_options.h"

#include "platform/board/settings.h"
#include "platform/boot/boot_targets.h"
#include "uefi/format.h"
#include "uefi/variable.h"

namespace {

using OptionNumbers = std::vector<UINT16>;

// Lists the numbers of the options that the platform made, and so may delete.
constexpr StringView OWN_OPTIONS = u"PlatformBootOptions";
constexpr EFI_GUID OWN_OPTIONS_GUID = "3F6B1D52-8C07-4E9A-A1D4-75E20B9C6F38"_guid;
constexpr StringView BOOT_ORDER = u"BootOrder";
constexpr UINT32 ACTIVE = 0x1;

String OptionName(UINT16 number) {
    return Format(u"Boot%04X", number);
}

OptionNumbers ReadNumbers(StringView name, const EFI_GUID& guid) {
    const auto numbers = ReadArrayVariable<UINT16>(name, guid);
    return numbers ? OptionNumbers{numbers->begin(), numbers->end()} : OptionNumbers{};
}

EFI_STATUS WriteNumbers(StringView name, const EFI_GUID& guid, UINT32 attributes, const OptionNumbers& numbers) {
    return numbers == ReadNumbers(name, guid) ? EFI_SUCCESS
                                              : WriteVariable(name, guid, attributes, ElementBytes(numbers));
}

Result<DevicePath> ReadOptionPath(UINT16 number) {
    const auto value = TRY(GetVariableAlloc(OptionName(number), EFI_GLOBAL_VARIABLE));
    ByteReader reader{value};
    TRY(reader.U32());
    const UINT16 pathSize = TRY(reader.U16());
    TRY(reader.Ucs2String());
    return DevicePath::Parse(TRY(reader.Take(pathSize)));
}

Result<UINT16> CreateOption(const BootTarget& target) {
    UINT16 number = 0;
    while (VariableExists(OptionName(number), EFI_GLOBAL_VARIABLE)) {
        ++number;
    }
    const auto pathSize = static_cast<UINT16>(target.Path.AsBytes().size());
    const std::span description{target.Description.c_str(), target.Description.size() + 1};
    std::vector<UINT8> value;
    for (const Bytes field : {BytesOf(ACTIVE), BytesOf(pathSize), ElementBytes(description), target.Path.AsBytes()}) {
        value.append_range(field);
    }
    TRY(WriteVariable(OptionName(number), EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, value));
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
                Remember(number, *target);
                targets.erase(target);
            } else if (!path || IsBootTargetPath(*path)) { // else the number has since been given to another's option
                Ignore(DeleteVariable(OptionName(number), EFI_GLOBAL_VARIABLE));
                std::erase(Order, number);
            }
        }
    }

    // A new disk goes to the end of the order, but before a shell that is last: the shell never fails to boot.
    void Add(const BootTarget& target) {
        if (const auto number = CreateOption(target)) {
            std::erase(Order, *number);
            const bool shellIsLast = !Order.empty() && Order.back() == Shell;
            Order.insert(Order.end() - (shellIsLast ? 1 : 0), *number);
            Remember(*number, target);
        }
    }

    EFI_STATUS Store() const {
        TRY(WriteNumbers(OWN_OPTIONS, OWN_OPTIONS_GUID, VARIABLE_NV_BS, Own));
        return WriteNumbers(BOOT_ORDER, EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, Order);
    }

private:
    void Remember(UINT16 number, const BootTarget& target) {
        Own.push_back(number);
        if (target.IsShell) {
            Shell = number;
        }
    }

    OptionNumbers Own = ReadNumbers(OWN_OPTIONS, OWN_OPTIONS_GUID);
    OptionNumbers Order = ReadNumbers(BOOT_ORDER, EFI_GLOBAL_VARIABLE);
    std::optional<UINT16> Shell;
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
