// A Key#### value, which any operating system can write, from its bytes to the key that it answers to.
#include "boot/hot_key_options.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/host/firmware/firmware.h"
#include "uefi/variable.h"

extern "C" int LLVMFuzzerTestOneInput(const UINT8* data, UINTN size) {
    // The check value of CRC-32, for this text.
    constexpr std::string_view BOOT_OPTION = "123456789";
    constexpr UINT32 CRC = 0xCBF43926;

    static host::Firmware machine;
    machine.Variables.Set(u"Boot0001", EFI_GLOBAL_VARIABLE, ElementBytes(BOOT_OPTION));
    machine.Variables.Set(u"Key0000", EFI_GLOBAL_VARIABLE, {data, size});
    ClearHotKeyOptions();
    AddHotKeyOption(u"Key0000");
    if (const auto option = ParseKeyOption({data, size})) {
        const auto booted = MatchHotKeyOption({option->Key.ScanCode, option->Key.UnicodeChar, option->ShiftState});
        Require(booted.has_value() == (option->BootOption == 1 && option->BootOptionCrc == CRC));
    }
    return 0;
}
