// The extended key input protocol, on top of the console's standard input.
#pragma once

#include "uefi/standard_protocols/text_input.h"

EFI_STATUS InstallExtendedKeyInput(EFI_HANDLE handle, EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL& console);
