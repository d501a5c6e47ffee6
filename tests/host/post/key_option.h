// Key#### variables for tests.
#pragma once

#include "tests/host/firmware/crc32.h"
#include "tests/host/firmware/firmware.h"
#include "uefi/format.h"
#include "uefi/variable.h"

namespace host {

// `modifiers` are the variable's own bits. `gap` bytes stand before the key.
inline void AddKeyOption(Firmware& machine, UINT16 option, UINT16 scanCode, UINT32 modifiers = 0, UINTN gap = 0) {
    ByteVector value = ToVector(BytesOf(UINT32{1} << 30 | modifiers));
    Append(value, BytesOf(Crc32(machine.Variables.Get(Format(u"Boot%04X", option), EFI_GLOBAL_VARIABLE))));
    Append(value, BytesOf(option));
    value.resize(value.size() + gap);
    Append(value, BytesOf(EFI_INPUT_KEY{scanCode, CHAR_NULL}));
    machine.Variables.Set(Format(u"Key%04X", option), EFI_GLOBAL_VARIABLE, value);
}

} // namespace host
