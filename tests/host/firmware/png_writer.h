// Screenshots for people to look at.
#pragma once

#include "uefi/types.h"

namespace host {

// `pixels` are 0xRRGGBB, row after row. The file is not compressed.
void WritePng(const std::string& path, std::span<const UINT32> pixels, UINT32 width);

} // namespace host
