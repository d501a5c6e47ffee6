// The driver's side of the two protocols that it offers the platform's boot phase.
#pragma once

#include "protocols/bgrt_invalidate.h"
#include "protocols/post_manager.h"

// The only attribute that ShowPostMessageEx knows: print at the cursor, and do not scroll.
constexpr UINTN MESSAGE_AT_CURSOR = 1;

// Not constant, because a platform may put functions of its own into an installed protocol.
extern PostManagerProtocol gPostManager;
extern BgrtInvalidateProtocol gBgrtInvalidate;

// The member of that name, for the driver's own messages.
EFI_STATUS EFIAPI ShowPostMessage(const CHAR16* text);
