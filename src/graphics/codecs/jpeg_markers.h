// The segments of a JPEG file before its scan.
#pragma once

#include "graphics/codecs/decode_failure.h"
#include "graphics/codecs/huffman_code.h"
#include "graphics/geometry.h"
#include "uefi/status.h"

constexpr UINT8 JPEG_MARKER_PREFIX = 0xFF;
constexpr UINT8 JPEG_END_OF_IMAGE = 0xD9;

constexpr bool IsJpegRestartMarker(UINT8 marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

using JpegCode = HuffmanCode<BitOrder::HighFirst>;

// An AC code that, with the bits of its value, is no longer than JPEG_FAST_BITS, decoded ahead.
struct JpegFastCoefficient {
    INT16 Value;
    UINT8 Symbol;
    // 0 for a pattern that needs the full decoder.
    UINT8 Bits;
};
constexpr int JPEG_FAST_BITS = 10;

struct JpegTables {
    // In zig-zag order.
    std::array<UINT8, 64> Quantization;
    JpegCode Dc;
    JpegCode Ac;
    // Indexed by the next JPEG_FAST_BITS of the scan.
    std::array<JpegFastCoefficient, 1U << JPEG_FAST_BITS> FastAc;
};

// Too large for the stack.
struct JpegHeader {
    Size Extent;
    // Whether a chroma sample covers 2 x 2 pixels.
    bool Subsampled = false;
    // In coding units; 0 for none.
    UINT16 RestartInterval = 0;
    // Luma takes the tables numbered 0 and chroma those numbered 1, whatever the frame and the scan select.
    JpegTables Luma;
    JpegTables Chroma;
    // From the entropy-coded data to the end of the file.
    Bytes Scan;
};

// EFI_UNSUPPORTED for segments that cannot be decoded; `failure` then says why.
EFI_STATUS JpegParseMarkers(Bytes data, JpegHeader& header, DecodeFailure& failure);
