// Images of variable stores, for tests.
#pragma once

#include "tests/host/forms/ifr_builder.h"

namespace nvar {

constexpr UINT8 LIVE = 0x80;
constexpr UINT8 TRAILER = 0x10;
constexpr UINT8 DATA_ONLY = 0x08;
constexpr UINT8 INLINE_GUID = 0x04;
constexpr UINT8 ASCII = 0x02;
constexpr UINT32 LAST = 0xFFFFFF;

// The header takes 10 bytes: signature 4, size 2, link 3 and attributes 1. The link shares a
// 32-bit word with the attributes in its top byte, so next must stay within 24 bits, as LAST just
// does.
inline ifr::Code Record(UINT8 attributes, const ifr::Code& body, UINT32 next = LAST) {
    return ifr::Join(ifr::Code{'N', 'V', 'A', 'R'}, static_cast<UINT16>(10 + body.size()),
                     next | UINT32{attributes} << 24, body);
}

inline ifr::Code Variable(std::string_view name, const EFI_GUID& guid, const ifr::Code& value, UINT32 next = LAST) {
    return Record(LIVE | INLINE_GUID | ASCII, ifr::Join(guid, ifr::Ascii(name), value), next);
}

} // namespace nvar
