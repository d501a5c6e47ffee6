/*
 * Encodes a pixel array as an uncompressed RGB PNG. WritePng builds the whole file in memory, the
 * signature and then three chunks, and writes it in one go. StoreRows makes the zlib stream for
 * the image chunk.
 */
#include "tests/host/firmware/png_writer.h"

#include "tests/host/firmware/crc32.h"
#include "tests/host/firmware/interface.h"

#include <bit>
#include <fstream>

namespace host {
namespace {

// The swap gives big-endian bytes because the host is little-endian: 258 is stored as 00 00 01 02.
void AppendBigEndian(ByteVector& target, UINT32 value) {
    Append(target, BytesOf(std::byteswap(value)));
}

void AppendChunk(ByteVector& file, std::string_view type, Bytes data) {
    AppendBigEndian(file, data.size());
    // Taken after the length, since a chunk's checksum covers its type and data but not its
    // length.
    const UINTN start = file.size();
    Append(file, ElementBytes(type));
    Append(file, data);
    AppendBigEndian(file, Crc32(Bytes{file}.subspan(start)));
}

// A zlib stream with one stored block for each row.
ByteVector StoreRows(std::span<const UINT32> pixels, UINT32 width) {
    // Both sums stay below this, so each fits one half of the 32-bit checksum at the end.
    constexpr UINT32 ADLER_MODULUS = 65521;
    ByteVector stream{0x78, 0x01};
    UINT32 sum = 1;
    UINT32 sumOfSums = 0;
    for (; !pixels.empty(); pixels = pixels.subspan(width)) {
        ByteVector row{0}; // no filter
        for (const UINT32 pixel : pixels.first(width)) {
            for (const int shift : {16, 8, 0}) {
                row.push_back(pixel >> shift);
            }
        }
        // The last row carries the final-block flag. The pixels must come in whole rows, as each
        // turn takes `width` of them.
        stream.push_back(pixels.size() == width ? 1 : 0);
        Append(stream, BytesOf(static_cast<UINT16>(row.size())));
        // A stored block gives its length twice, the second time inverted. A row of two pixels has
        // 7 bytes, so 07 00 F8 FF. The length has 16 bits, which limits `width` to 21844.
        Append(stream, BytesOf(static_cast<UINT16>(~row.size())));
        Append(stream, row);
        for (const UINT8 byte : row) {
            sum = (sum + byte) % ADLER_MODULUS;
            sumOfSums = (sumOfSums + sum) % ADLER_MODULUS;
        }
    }
    AppendBigEndian(stream, sumOfSums << 16 | sum);
    return stream;
}

} // namespace

void WritePng(const std::string& path, std::span<const UINT32> pixels, UINT32 width) {
    constexpr UINT8 EIGHT_BIT_RGB[] = {8, 2, 0, 0, 0};
    ByteVector header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, pixels.size() / width);
    Append(header, EIGHT_BIT_RGB);

    ByteVector file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", StoreRows(pixels, width));
    AppendChunk(file, "IEND", {});
    if (!std::ofstream{path, std::ios::binary}.write(reinterpret_cast<const char*>(file.data()), file.size())) {
        Fatal("cannot write " + path);
    }
}

} // namespace host
