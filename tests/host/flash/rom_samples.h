// ROM files made by hand, by byte offset.
#pragma once

#include "protocols/flash_utility.h"
#include "tests/host/firmware/file_node.h"

#include <algorithm>
#include <numeric>

using host::ByteVector;

inline void Poke(ByteVector& file, UINTN offset, Bytes bytes) {
    std::ranges::copy(bytes, file.begin() + static_cast<INTN>(offset));
}

inline ByteVector Trailer(UINT32 imageOffset) {
    ByteVector trailer(32);
    Poke(trailer, 0, ElementBytes(std::string_view{"#TvkZF12? "}));
    Poke(trailer, 10, BytesOf(imageOffset));
    trailer[31] = std::accumulate(trailer.begin(), trailer.end(), 0);
    return trailer;
}

inline ByteVector CapsuleHeader(UINT16 imageOffset) {
    ByteVector header(std::max<UINTN>(imageOffset, 32));
    Poke(header, 0, BytesOf("4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid));
    Poke(header, 28, BytesOf(imageOffset));
    return header;
}

inline ByteVector Joined(std::initializer_list<Bytes> pieces) {
    ByteVector file;
    for (const Bytes piece : pieces) {
        file.append_range(piece);
    }
    return file;
}
