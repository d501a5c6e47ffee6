// PCX files of version 5: run-length encoded, one plane of 4 or 8 bits.
#pragma once

#include "graphics/codecs/decode_failure.h"
#include "graphics/image.h"

bool IsPcx(Bytes data);

// EFI_UNSUPPORTED for a file that cannot be decoded; `failure` then says why.
Result<ImageRecord> DecodePcx(Bytes data, DecodeFailure& failure);
Result<ImageRecord> DecodePcx(Bytes data);
