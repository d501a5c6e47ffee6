// Allocations that may fail: pool buffers, and objects. Whatever is sized by outside input or by the screen comes from
// here; the standard containers are for small things, and failing to grow one stops the machine.
#pragma once

#include "uefi/result.h"

#include <algorithm>
#include <memory>
#include <new>

// Uninitialised boot-services pool memory, or nullptr.
void* AllocatePool(UINTN size);
// Accepts nullptr.
void FreePool(const void* memory);

struct PoolDeleter {
    void operator()(const void* memory) const { FreePool(memory); }
};

// Owns a record that the firmware or another driver allocated from the pool.
template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// An array in pool memory whose length is fixed when it is allocated. It converts to a span.
template <typename T = UINT8>
class Buffer {
    static_assert(std::is_trivially_copyable_v<T> && alignof(T) <= 8);

public:
    constexpr Buffer() = default;
    Buffer(Buffer&& other) noexcept : Data{std::move(other.Data)}, Count{std::exchange(other.Count, 0)} {}
    Buffer& operator=(Buffer&& other) noexcept {
        Data = std::move(other.Data);
        Count = std::exchange(other.Count, 0);
        return *this;
    }

    // For a caller that is about to write every element.
    static Result<Buffer> AllocateUninitialized(UINTN count) {
        if (count == 0) {
            return Buffer{};
        }
        void* memory = count <= PTRDIFF_MAX / sizeof(T) ? AllocatePool(count * sizeof(T)) : nullptr;
        if (memory == nullptr) {
            return EFI_OUT_OF_RESOURCES;
        }
        return Adopt(static_cast<T*>(memory), count);
    }

    static Result<Buffer> Allocate(UINTN count, const T& fill = {}) {
        auto buffer = TRY(AllocateUninitialized(count));
        std::fill_n(buffer.data(), count, fill);
        return buffer;
    }

    static Result<Buffer> CopyOf(std::span<const T> source) {
        auto buffer = TRY(AllocateUninitialized(source.size()));
        std::copy_n(source.data(), source.size(), buffer.data());
        return buffer;
    }

    // Takes over pool memory that a firmware service returned.
    static Buffer Adopt(T* memory, UINTN count) {
        Buffer buffer;
        buffer.Data.reset(memory);
        buffer.Count = memory != nullptr ? count : 0;
        return buffer;
    }

    // Hands the memory to someone who will free it with FreePool.
    [[nodiscard]] T* Release() {
        Count = 0;
        return Data.release();
    }

    // Forgets the elements from `count` on; their memory stays allocated.
    void Truncate(UINTN count) { Count = std::min(Count, count); }

    std::span<T> Span() { return {Data.get(), Count}; }
    std::span<const T> Span() const { return {Data.get(), Count}; }
    T& operator[](UINTN index) { return Span()[index]; }
    const T& operator[](UINTN index) const { return Span()[index]; }

    T* data() { return Data.get(); }
    const T* data() const { return Data.get(); }
    UINTN size() const { return Count; }
    bool empty() const { return Count == 0; }
    T* begin() { return data(); }
    T* end() { return data() + Count; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + Count; }

private:
    PoolPtr<T> Data;
    UINTN Count = 0;
};

template <typename T, typename... Arguments>
Result<std::unique_ptr<T>> TryMake(Arguments&&... arguments) {
    std::unique_ptr<T> object{new (std::nothrow) T(std::forward<Arguments>(arguments)...)};
    if (!object) {
        return EFI_OUT_OF_RESOURCES;
    }
    return object;
}

// Zeroes a secret in a way that the compiler cannot optimise away.
void WipeMemory(void* memory, UINTN size);

// Zeroes all that the string has ever held in its present storage, and empties it.
void Wipe(String& secret);
