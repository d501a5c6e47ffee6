// Windows bitmaps: uncompressed, bottom-up, of 1, 4, 8, 24 or 32 bits. The fourth byte of a pixel is never an alpha.
#pragma once

#include "graphics/codecs/decode_failure.h"
#include "graphics/image.h"

bool IsBmp(Bytes data);

// EFI_UNSUPPORTED for a file that cannot be decoded; `failure` then says why.
Result<ImageRecord> DecodeBmp(Bytes data, DecodeFailure& failure);
Result<ImageRecord> DecodeBmp(Bytes data);

// For a picture of `size` whose rows of four-byte pixels (blue, green, red, unused) fill the start of `memory`: how
// large `memory` must be to hold them and, later, the file of 24 bits made from them.
UINTN BmpEncodingRoom(Size size);
// Turns those rows into that file in the same memory, and gives the file's size. So a picture of the screen takes
// the room of one copy.
UINTN EncodeBmpInPlace(MutableBytes memory, Size size);
