// Comparing and matching text without regard to the case of Latin letters.
#pragma once

#include "uefi/standard_protocols/unicode_collation.h"

namespace host {

EFI_UNICODE_COLLATION2_PROTOCOL MakeUnicodeCollation();

} // namespace host
