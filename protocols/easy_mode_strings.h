// The board's texts for easy mode. They are strings of its own package list, which needs every language of the driver.
#pragma once

#include "uefi/types.h"

#include <array>

struct EasyModeStringsProtocol {
    static constexpr EFI_GUID Guid = "4C1E8B57-D2A9-4F63-B7C0-95E3A61D2F48"_guid;

    // 0 or 1.
    UINT16 ProcessorTextCount;
    EFI_STRING_ID ProcessorText;
    UINT16 SlotTextCount;
    std::array<EFI_STRING_ID, 8> SlotTexts;
    // Alternatives for one line. The last that is not "%s" is shown.
    std::array<EFI_STRING_ID, 3> MemoryTexts;
    std::array<EFI_STRING_ID, 2> ProfileTexts;
    // Not zero for a slot that holds a module.
    std::array<UINT32, 4> SlotPopulated;
    UINT8 Reserved[16];
    EFI_HII_HANDLE Strings;
};
static_assert(offsetof(EasyModeStringsProtocol, SlotTexts) == 6 &&
              offsetof(EasyModeStringsProtocol, MemoryTexts) == 22 &&
              offsetof(EasyModeStringsProtocol, ProfileTexts) == 28 &&
              offsetof(EasyModeStringsProtocol, SlotPopulated) == 32 &&
              offsetof(EasyModeStringsProtocol, Strings) == 64);
