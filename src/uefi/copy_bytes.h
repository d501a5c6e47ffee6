// Copying between views whose lengths need not agree.
#pragma once

#include "uefi/types.h"

#include <algorithm>

// From the start of one to the start of the other; the rest of a longer target stays as it is.
inline void CopyWhatFits(Bytes source, MutableBytes target) {
    std::copy_n(source.data(), std::min(source.size(), target.size()), target.data());
}
