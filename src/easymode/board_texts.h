// The strings of the driver that are filled with what the board says about itself. Each is a print format until then,
// and shows as that if the board says nothing.
#pragma once

#include "core/hii_strings.h"
#include "uefi/format.h"

// Fills the string in every language. The format is always the text that it had at first.
void SetHiiStringAllLanguages(EFI_STRING_ID id, FormatArguments arguments);

// Copies the texts of EasyModeStringsProtocol: STR_BOARD_PROCESSOR, STR_BOARD_SLOT_0 and so on.
void ImportEasyModeStrings();
