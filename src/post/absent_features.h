// What POST asks of features that this build lacks. Each answers as it would on a board without that feature.
#pragma once

#include "core/text_width.h"
#include "protocols/post_manager.h"

struct BootFlowRecord;

// The boot menu
inline EFI_STATUS ShowBootNowMenu(const BootFlowRecord& /*record*/) {
    return EFI_SUCCESS;
}
