// The extended key input protocol, on top of the console's standard input.
#pragma once

#include "uefi/protocols/text_input.h"

EFI_STATUS InstallExtendedKeyInput(EFI_HANDLE handle, EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL& console);
