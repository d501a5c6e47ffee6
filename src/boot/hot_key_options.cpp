#include "boot/hot_key_options.h"

#include "boot/enumeration.h"
#include "boot/load_option_list.h"
#include "core/key_actions.h"
#include "uefi/variable.h"

namespace {

constexpr UINT32 EFI_BOOT_OPTION_SUPPORT_KEY = 1;

constexpr UINTN KEY_COUNT_SHIFT = 30;
constexpr UINTN FIRST_MODIFIER_BIT = 8;
constexpr UINT32 MODIFIERS[] = {
    EFI_LEFT_SHIFT_PRESSED | EFI_RIGHT_SHIFT_PRESSED,
    EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED,
    EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED,
    EFI_LEFT_LOGO_PRESSED | EFI_RIGHT_LOGO_PRESSED,
    EFI_MENU_KEY_PRESSED,
    EFI_SYS_REQ_PRESSED,
};
// Some writers leave these between the fixed part and the keys. The value's size tells.
constexpr UINTN ALIGNMENT_BYTES = 2;

constinit std::vector<HotKeyOption> gHotKeyOptions;

UINT32 ShiftStateOf(UINT32 keyData) {
    UINT32 state = EFI_SHIFT_STATE_VALID;
    for (UINTN index = 0; index < std::size(MODIFIERS); ++index) {
        state |= (keyData >> (FIRST_MODIFIER_BIT + index) & 1) != 0 ? MODIFIERS[index] : 0;
    }
    return state;
}

Result<HotKeyOption> ReadKeyOption(StringView name) {
    const HotKeyOption option = TRY(ParseKeyOption(TRY(GetVariableAlloc(name, EFI_GLOBAL_VARIABLE))));
    const Buffer<> target = TRY(GetVariableAlloc(BootVariableName(option.BootOption), EFI_GLOBAL_VARIABLE));
    UINT32 crc = 0;
    TRY(gBS->CalculateCrc32(target.data(), target.size(), &crc));
    if (crc == 0 || crc != option.BootOptionCrc) {
        return EFI_CRC_ERROR;
    }
    return option;
}

void AnnounceHotKeySupport() {
    UINT32 attributes = VARIABLE_BS_RT;
    const UINT32 support = ReadVariable<UINT32>(u"BootOptionSupport", EFI_GLOBAL_VARIABLE, &attributes).value_or(0);
    Ignore(WriteVariable(u"BootOptionSupport", EFI_GLOBAL_VARIABLE, attributes,
                         BytesOf(support | EFI_BOOT_OPTION_SUPPORT_KEY)));
}

} // namespace

Result<HotKeyOption> ParseKeyOption(Bytes value) {
    ByteReader reader{value};
    const UINT32 keyData = TRY(reader.U32());
    HotKeyOption option{.ShiftState = ShiftStateOf(keyData)};
    option.BootOptionCrc = TRY(reader.U32());
    option.BootOption = TRY(reader.U16());
    const UINTN count = keyData >> KEY_COUNT_SHIFT;
    if (reader.Remaining() == ALIGNMENT_BYTES + count * sizeof(EFI_INPUT_KEY)) {
        TRY(reader.Skip(ALIGNMENT_BYTES));
    }
    for (UINTN index = 0; index < count; ++index) {
        const auto key = TRY(reader.Read<EFI_INPUT_KEY>());
        option.Key.ScanCode |= key.ScanCode;
        option.Key.UnicodeChar |= key.UnicodeChar;
    }
    return option;
}

void EnumerateHotKeyOptions() {
    ClearHotKeyOptions();
    AnnounceHotKeySupport();
    for (const String& name : GlobalVariableNames()) {
        if (NumberInVariableName(name, u"Key")) {
            AddHotKeyOption(name);
        }
    }
}

void ClearHotKeyOptions() {
    gHotKeyOptions.clear();
}

void AddHotKeyOption(StringView variableName) {
    if (const auto option = ReadKeyOption(variableName)) {
        gHotKeyOptions.push_back(*option);
    }
}

std::optional<UINT16> MatchHotKeyOption(const KeyRecord& key) {
    for (const HotKeyOption& option : gHotKeyOptions) {
        if (option.Key.ScanCode == key.ScanCode && option.Key.UnicodeChar == key.UnicodeChar &&
            ShiftStateMatches(key.KeyShiftState, option.ShiftState)) {
            return option.BootOption;
        }
    }
    return std::nullopt;
}
