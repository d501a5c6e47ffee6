// The checksum of UEFI tables and of PNG chunks.
#pragma once

#include "uefi/types.h"

namespace host {

inline UINT32 Crc32(Bytes data) {
    UINT32 crc = ~0U;
    for (const UINT8 byte : data) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320 : 0);
        }
    }
    return ~crc;
}

} // namespace host
