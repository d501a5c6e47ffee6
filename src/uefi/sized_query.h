// The two calls that many firmware services need: one to learn the size of the answer, one to fetch it.
#pragma once

#include "uefi/memory.h"

// `query(UINTN* sizeInBytes, T* buffer)` answers EFI_BUFFER_TOO_SMALL with the size it needs. With a good `guess` at
// the number of elements one call is enough.
template <typename T = UINT8, typename Query>
Result<Buffer<T>> QuerySized(Query query, UINTN guess = 0) {
    auto buffer = TRY(Buffer<T>::Allocate(guess));
    UINTN size = guess * sizeof(T);
    EFI_STATUS status = query(&size, buffer.data());
    if (status == EFI_BUFFER_TOO_SMALL) {
        buffer = TRY(Buffer<T>::Allocate(size / sizeof(T) + 1));
        status = query(&size, buffer.data());
    }
    TRY(status);
    buffer.Truncate(size / sizeof(T));
    return buffer;
}
