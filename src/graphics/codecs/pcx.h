// PCX files of version 5: run-length encoded, one plane of 4 or 8 bits.
#pragma once

#include "graphics/image.h"

bool IsPcx(Bytes data);

// EFI_UNSUPPORTED for a file that cannot be decoded.
Result<ImageRecord> DecodePcx(Bytes data);
