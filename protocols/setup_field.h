// A named, typed place in a variable that is too large and too sparsely used to be declared as a struct.
#pragma once

#include "uefi/byte_reader.h"

template <PlainData T>
struct SetupField {
    UINTN Offset;

    // `fallback` when the variable is too short to hold the field.
    T Get(Bytes variable, T fallback = {}) const { return ByteReader{variable}.ReadAt<T>(Offset).value_or(fallback); }

    // Does nothing when the variable is too short.
    void Set(MutableBytes variable, const T& value) const {
        if (ByteReader{variable}.BytesAt(Offset, sizeof(T))) {
            __builtin_memcpy(variable.data() + Offset, &value, sizeof(T));
        }
    }

    // For a run of like fields that starts with this one.
    constexpr SetupField operator[](UINTN index) const { return {Offset + index * sizeof(T)}; }
};
