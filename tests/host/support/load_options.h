// The value of a Boot#### or Driver#### variable.
#pragma once

#include "tests/host/firmware/interface.h"

namespace host {

// Attribute 1 is active, 8 hidden.
inline ByteVector MakeLoadOption(const String& description, Bytes paths, UINT32 attributes = 1,
                                 Bytes optionalData = {}) {
    ByteVector value = ToVector(BytesOf(attributes));
    Append(value, BytesOf(static_cast<UINT16>(paths.size())));
    Append(value, BytesWithTerminator(description));
    Append(value, paths);
    Append(value, optionalData);
    return value;
}

} // namespace host
