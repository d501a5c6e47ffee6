// The form in which setup passwords are stored.
#pragma once

#include "uefi/types.h"

// The default of HOOK_ENCODE_PASSWORD. It encodes the whole field in place, with the zeros after the text.
void EncodePassword(std::span<CHAR16> password);
