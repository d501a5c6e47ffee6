// Baseline JPEG files (ITU-T T.81): 8-bit YCbCr in one scan, sampled 4:4:4 or 4:2:0, with two quantisation tables and
// four Huffman tables. Flat white can come out as the transparent key, so the pixels are not for keyed layers.
#pragma once

#include "graphics/codecs/decode_failure.h"
#include "graphics/image.h"

bool IsJpeg(Bytes data);

// EFI_UNSUPPORTED for a file whose segments cannot be decoded; `failure` then says why. A damaged scan is decoded as
// far as it goes.
Result<ImageRecord> DecodeJpeg(Bytes data, DecodeFailure& failure);
Result<ImageRecord> DecodeJpeg(Bytes data);
