// Reads the coefficients of one block after another from the Huffman-coded scan of a JPEG file.
#pragma once

#include "graphics/codecs/jpeg_markers.h"
#include "graphics/codecs/jpeg_transform.h"
#include "uefi/byte_reader.h"

// Damaged data is decoded as well as it goes: past the end of the scan the bits read as zeros, a pattern that is no
// code stands for a value of 0 that ends the block, and a run past the last coefficient ends its block too.
class JpegEntropyDecoder {
public:
    explicit JpegEntropyDecoder(const JpegHeader& header)
        : Data{header.Scan, EFI_UNSUPPORTED}, HasRestarts{header.RestartInterval != 0} {}

    // Gives the coefficients dequantised and row by row. `predictor` is the component's previous DC value.
    void DecodeBlock(const JpegTables& tables, INT16& predictor, JpegBlock& block);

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

    void DecodeCoefficients(BitWindow& window, const JpegTables& tables, INT16& predictor, JpegBlock& block);
    static Coefficient ReadCoefficient(BitWindow& window, const JpegCode& code);
    static Coefficient SkipUnknownCode(BitWindow& window);
    static bool ReadFastCoefficient(BitWindow& window, const JpegTables& tables, Coefficient& coefficient);
    BitWindow Refilled(BitWindow window);
    BitWindow RefilledByteByByte(BitWindow window);

    ByteReader Data;
    bool HasRestarts;
    BitWindow Window;
    // How many of the window's last bits are the zeros that stand in for data that is not there.
    int Padding = 0;
};
