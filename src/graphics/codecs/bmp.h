// Windows bitmaps: uncompressed, bottom-up, of 1, 4, 8, 24 or 32 bits. The fourth byte of a pixel is never an alpha.
#pragma once

#include "graphics/image.h"

bool IsBmp(Bytes data);

// EFI_UNSUPPORTED for a file that cannot be decoded.
Result<ImageRecord> DecodeBmp(Bytes data);

// A file of 24 bits.
Result<Buffer<>> EncodeBmp(ConstSurface picture);
