// Decompresses a zlib stream (RFC 1950 and 1951) piece by piece, so that its whole output is never held.
#pragma once

#include "graphics/codecs/decode_failure.h"

class InflateSink {
public:
    // An error ends the decompression.
    virtual EFI_STATUS Write(Bytes piece) = 0;

protected:
    ~InflateSink() = default;
};

// No stream grows more than this: a copy of 258 bytes takes at least two bits.
constexpr UINT64 INFLATE_MAX_RATIO = 1032;

// EFI_ABORTED for a stream that is malformed or cut off, or needs a preset dictionary; `failure` then says why, unless
// the sink refused the data. No check value is verified.
EFI_STATUS InflateData(Bytes stream, InflateSink& sink, DecodeFailure& failure);
