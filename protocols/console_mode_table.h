// A console driver may tell the resolution of each text mode in a record that follows its protocol. The driver looks
// for one only while `Setup` asks for a Full HD screen.
#pragma once

#include "uefi/standard_protocols/text_output.h"

#pragma pack(push, 1)
struct ConsoleModeEntry {
    UINT32 Mode;
    UINT8 Reserved1[8];
    UINT32 Width;
    UINT32 Height;
    UINT8 Reserved2[5];
};
#pragma pack(pop)
static_assert(sizeof(ConsoleModeEntry) == 25 && offsetof(ConsoleModeEntry, Width) == 12);

struct ConsoleWithModeTable : EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL {
    // "HSDT"
    static constexpr UINT32 SIGNATURE = 0x54445348;

    UINT32 Signature;
    UINT8 Reserved[20];
    // One for each mode.
    const ConsoleModeEntry* Modes;
};
static_assert(sizeof(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL) == 80 && sizeof(ConsoleWithModeTable) == 112);
