// The C functions that the compiler, libc++ and FreeType call. Copies move whole vector registers: the string
// instructions are slow under emulation and on memory that is not cached, such as a frame buffer.
#include "uefi/runtime/halt.h"
#include "uefi/types.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace {

// Reads all of the block before it writes any, so the two may overlap.
template <size_t Size>
void MoveBlock(UINT8* to, const UINT8* from) {
    using Block [[gnu::vector_size(Size), gnu::aligned(1), gnu::may_alias]] = UINT8;
    *reinterpret_cast<Block*>(to) = *reinterpret_cast<const Block*>(from);
}

template <size_t Size>
void MoveUp(UINT8*& to, const UINT8*& from, size_t& size) {
    for (; size >= Size; to += Size, from += Size, size -= Size) {
        MoveBlock<Size>(to, from);
    }
}

template <size_t Size>
void MoveDown(UINT8* to, const UINT8* from, size_t& size) {
    for (; size >= Size; size -= Size) {
        MoveBlock<Size>(to + size - Size, from + size - Size);
    }
}

using Word [[gnu::aligned(1), gnu::may_alias]] = UINT64;

} // namespace

extern "C" {

void* memcpy(void* destination, const void* source, size_t size) {
    auto* to = static_cast<UINT8*>(destination);
    const auto* from = static_cast<const UINT8*>(source);
    MoveUp<64>(to, from, size);
    MoveUp<8>(to, from, size);
    MoveUp<1>(to, from, size);
    return destination;
}

void* memmove(void* destination, const void* source, size_t size) {
    if (reinterpret_cast<UINTN>(destination) - reinterpret_cast<UINTN>(source) >= size) {
        return memcpy(destination, source, size);
    }
    auto* to = static_cast<UINT8*>(destination);
    const auto* from = static_cast<const UINT8*>(source);
    MoveDown<64>(to, from, size);
    MoveDown<8>(to, from, size);
    MoveDown<1>(to, from, size);
    return destination;
}

void* memset(void* destination, int value, size_t size) {
    auto* to = static_cast<UINT8*>(destination);
    const UINT64 pattern = static_cast<UINT8>(value) * UINT64{0x0101010101010101};
    for (; size >= sizeof(Word); to += sizeof(Word), size -= sizeof(Word)) {
        *reinterpret_cast<Word*>(to) = pattern;
    }
    for (; size > 0; --size) {
        *to++ = value;
    }
    return destination;
}

int memcmp(const void* left, const void* right, size_t size) {
    const auto* a = static_cast<const UINT8*>(left);
    const auto* b = static_cast<const UINT8*>(right);
    size_t index = 0;
    while (size - index >= sizeof(Word) &&
           *reinterpret_cast<const Word*>(a + index) == *reinterpret_cast<const Word*>(b + index)) {
        index += sizeof(Word);
    }
    while (index < size && a[index] == b[index]) {
        ++index;
    }
    return index < size ? a[index] - b[index] : 0;
}

void* memchr(const void* memory, int value, size_t size) {
    for (const auto* byte = static_cast<const UINT8*>(memory); size > 0; ++byte, --size) {
        if (*byte == static_cast<UINT8>(value)) {
            return const_cast<UINT8*>(byte);
        }
    }
    return nullptr;
}

size_t strlen(const char* text) {
    size_t length = 0;
    while (text[length] != '\0') {
        ++length;
    }
    return length;
}

int strncmp(const char* left, const char* right, size_t size) {
    size_t index = 0;
    while (index < size && left[index] == right[index] && left[index] != '\0') {
        ++index;
    }
    return index < size ? static_cast<UINT8>(left[index]) - static_cast<UINT8>(right[index]) : 0;
}

int strcmp(const char* left, const char* right) {
    return strncmp(left, right, SIZE_MAX);
}

char* strstr(const char* text, const char* part) {
    const size_t position = std::string_view{text}.find(part);
    return position != std::string_view::npos ? const_cast<char*>(text + position) : nullptr;
}

// An insertion sort: FreeType sorts only a few short tables.
void qsort(void* elements, size_t count, size_t size, int (*compare)(const void*, const void*)) {
    auto* const first = static_cast<UINT8*>(elements);
    for (size_t index = 1; index < count; ++index) {
        for (auto* element = first + index * size; element != first && compare(element - size, element) > 0;
             element -= size) {
            std::swap_ranges(element - size, element, element);
        }
    }
}

void abort() {
    HaltOnFatalError();
}

} // extern "C"
