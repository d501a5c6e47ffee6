// PNG files: grey of 1 or 8 bits, RGB of 8 or 16, palettes of 4 or 8, and 8 bits with alpha; plain or interlaced.
// Checksums and gamma are ignored, and so is a transparency chunk except in a grey image of 8 bits.
#pragma once

#include "graphics/codecs/decode_failure.h"
#include "graphics/image.h"

bool IsPng(Bytes data);

// EFI_ABORTED for a file that cannot be decoded, EFI_UNSUPPORTED for one above the size limit; `failure` then says
// why.
Result<ImageRecord> DecodePng(Bytes data, DecodeFailure& failure);
Result<ImageRecord> DecodePng(Bytes data);
