#include "boot/enumeration.h"

#include "boot/hot_key_options.h"
#include "boot/legacy_groups.h"
#include "boot/load_option_list.h"
#include "core/boot_flow_state.h"
#include "core/debug.h"
#include "core/hii_strings.h"
#include "forms/variable_cache.h"
#include "protocols/browser_variables.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace {

constexpr UINTN NUMBER_DIGITS = 4;
constexpr UINTN USUAL_NAME_LENGTH = 40;

Result<BootOption> ReadLoadOption(StringView name) {
    return ParseLoadOption(TRY(GetVariableAlloc(name, EFI_GLOBAL_VARIABLE)));
}

// Only a lack of memory is a failure: without it the option would be taken for gone, and lose its place in the order.
EFI_STATUS AddOption(LoadOptionList& list, StringView name, UINT16 number) {
    auto option = ReadLoadOption(name);
    if (!option) {
        DebugPrint(DEBUG_WARN, "%s is passed over: %r\n", name, option.error());
        return option.error() == EFI_OUT_OF_RESOURCES ? EFI_UNSUPPORTED : EFI_SUCCESS;
    }
    // Whoever can write a variable could otherwise start the shell without a password, and it can write any variable.
    if (NamesBuiltInShell(option->FilePath)) {
        DebugPrint(DEBUG_WARN, "%s is passed over: it names the built-in shell, which starts only from setup\n", name);
        return EFI_SUCCESS;
    }
    option->Number = number;
    list.Options.push_back(std::move(*option));
    return EFI_SUCCESS;
}

EFI_STATUS AddFirstOption() {
    const auto order = GetCurrentVariable(VAR_INDEX_BOOT_ORDER);
    const auto number = ByteReader{order ? order->Span() : Bytes{}}.U16();
    return number ? AddOption(gBootOptionList, BootVariableName(*number), *number) : EFI_SUCCESS;
}

EFI_STATUS AddAllOptions() {
    for (const String& name : GlobalVariableNames()) {
        if (const auto boot = NumberInVariableName(name, u"Boot")) {
            TRY(AddOption(gBootOptionList, name, *boot));
        } else if (const auto driver = NumberInVariableName(name, u"Driver")) {
            TRY(AddOption(gDriverOptionList, name, *driver));
        } else if (NumberInVariableName(name, u"Key")) {
            AddHotKeyOption(name);
        }
    }
    return EFI_SUCCESS;
}

// An order that exists and cannot be read is left alone, not replaced by one that ignores the user's choice.
void NormalizeOrder(LoadOptionList& list, StringView name) {
    const auto stored = ReadArrayVariable<UINT16>(name, EFI_GLOBAL_VARIABLE);
    if (stored || stored.error() == EFI_NOT_FOUND) {
        const auto order = list.NormalizedOrder(stored ? stored->Span() : std::span<const UINT16>{});
        Ignore(WriteVariable(name, EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, ElementBytes(order)));
    }
}

void PublishCount(const LoadOptionList& list, StringView name, const EFI_GUID& guid) {
    Ignore(WriteVariable(name, guid, VARIABLE_BS, BytesOf(static_cast<UINT16>(list.Options.size()))));
}

void NormalizeBootOrder() {
    NormalizeOrder(gBootOptionList, u"BootOrder");
    RebuildLegacyGroupDevices();
    RefreshVariableCacheEntry(VAR_INDEX_BOOT_ORDER);
    RefreshVariableCacheEntry(VAR_INDEX_LEGACY_DEV_ORDER);
    PublishCount(gBootOptionList, u"BootManager", BootManagerGuid);
    PublishCount(gBootOptionList, u"BootNowCount", BootNowCountGuid);
}

void NormalizeDriverOrder() {
    NormalizeOrder(gDriverOptionList, u"DriverOrder");
    PublishCount(gDriverOptionList, u"DriverManager", DriverManagerGuid);
    RefreshVariableCacheEntry(VAR_INDEX_DRIVER_ORDER);
}

} // namespace

EFI_STATUS EnumerateLoadOptions() {
    gBootOptionList = {};
    gDriverOptionList = {};
    if (LocateUnicodeCollation() == nullptr) {
        return EFI_NOT_FOUND;
    }
    ClearHotKeyOptions();
    const bool firstOnly = ReadStoredBootFlow() == BOOT_FLOW_FIRST_OPTION_ONLY;
    const EFI_STATUS status = firstOnly ? AddFirstOption() : AddAllOptions();
    gBootOptionList.ChooseDisabledMarker();
    gDriverOptionList.ChooseDisabledMarker();
    if (!firstOnly && !IsError(status)) {
        NormalizeBootOrder();
        NormalizeDriverOrder();
    }
    return status;
}

std::vector<String> GlobalVariableNames() {
    std::vector<String> names;
    // Each call finds the name before its own here.
    std::vector<CHAR16> name(USUAL_NAME_LENGTH);
    EFI_GUID vendor{};
    for (;;) {
        UINTN size = ElementBytes(name).size();
        const EFI_STATUS status = gRT->GetNextVariableName(&size, name.data(), &vendor);
        if (status == EFI_BUFFER_TOO_SMALL && size > ElementBytes(name).size()) {
            name.resize(size / sizeof(CHAR16) + 1);
        } else if (IsError(status)) {
            return names;
        } else if (vendor == EFI_GLOBAL_VARIABLE) {
            names.emplace_back(name.data());
        }
    }
}

std::optional<UINT16> NumberInVariableName(const String& name, StringView prefix) {
    auto* collation = name.size() == prefix.size() + NUMBER_DIGITS ? LocateUnicodeCollation() : nullptr;
    if (collation == nullptr) {
        return std::nullopt;
    }
    const String pattern = String{prefix} + u"[0-9a-f][0-9a-f][0-9a-f][0-9a-f]";
    if (!collation->MetaiMatch(collation, name.c_str(), pattern.c_str())) {
        return std::nullopt;
    }
    return StrToNumber(StringView{name}.substr(prefix.size()), 16);
}

Buffer<UINT16> ReadBootOrder() {
    return ReadArrayVariable<UINT16>(u"BootOrder", EFI_GLOBAL_VARIABLE).value_or(Buffer<UINT16>{});
}
