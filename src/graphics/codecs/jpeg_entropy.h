// Reads the coefficients of one block after another from the Huffman-coded scan of a JPEG file.
#pragma once

#include "graphics/codecs/jpeg_markers.h"
#include "graphics/codecs/jpeg_transform.h"
#include "uefi/byte_reader.h"

class JpegEntropyDecoder {
public:
    // `failure` must outlive the object.
    JpegEntropyDecoder(const JpegHeader& header, DecodeFailure& failure)
        : Data{header.Scan, EFI_UNSUPPORTED}, HasRestarts{header.RestartInterval != 0}, Failure{failure} {}

    // Gives the coefficients dequantised and row by row. `predictor` is the component's previous DC value.
    // EFI_UNSUPPORTED for a scan that cannot be decoded; `failure` then says why.
    EFI_STATUS DecodeBlock(const JpegTables& tables, INT16& predictor, JpegBlock& block);

    // True when a restart marker follows the byte that is being read; the next block then begins behind it.
    bool SkipRestartMarker();

private:
    struct Coefficient {
        // The zeros before the value in the upper half, the number of its bits in the lower.
        UINT8 Symbol;
        INT16 Value;
    };

    // The decoding works on a copy, which the compiler can keep in registers.
    struct BitWindow {
        // The next bit is the top one.
        UINT64 Bits = 0;
        int Count = 0;
    };

    EFI_STATUS DecodeCoefficients(BitWindow& window, const JpegTables& tables, INT16& predictor, JpegBlock& block);
    Result<Coefficient> ReadCoefficient(BitWindow& window, const JpegCode& code);
    EFI_STATUS FailCoefficient(const BitWindow& window, HuffmanMatch match);
    static bool ReadFastCoefficient(BitWindow& window, const JpegTables& tables, Coefficient& coefficient);
    BitWindow Refilled(BitWindow window);
    BitWindow RefilledByteByByte(BitWindow window);

    ByteReader Data;
    bool HasRestarts;
    DecodeFailure& Failure;
    BitWindow Window;
};
