// The driver registers a key with both sides of a modifier to mean either side. The stock keyboard drivers would want
// both keys held.
#pragma once

#include "uefi/standard_protocols/text_input.h"

// Replaces the console's two members for key notifications.
void AcceptEitherModifier(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL& console);
