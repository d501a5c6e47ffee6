// Holders of what may be a password. They wipe it when they go.
#pragma once

#include "uefi/memory.h"

class SecretBytes {
public:
    constexpr SecretBytes() = default;
    explicit SecretBytes(Buffer<> bytes) : Storage{std::move(bytes)} {}
    SecretBytes(SecretBytes&&) noexcept = default;
    SecretBytes& operator=(SecretBytes&& other) noexcept {
        std::swap(Storage, other.Storage);
        return *this;
    }
    ~SecretBytes() { WipeMemory(Storage.data(), Storage.size()); }

    MutableBytes Span() { return Storage; }
    Bytes Span() const { return Storage; }
    // Pool memory is aligned for any type.
    std::span<CHAR16> Characters() {
        return {reinterpret_cast<CHAR16*>(Storage.data()), Storage.size() / sizeof(CHAR16)};
    }

private:
    Buffer<> Storage;
};

// Give it its text in one piece: a string that grows leaves its old storage behind unwiped.
class SecretString : public String {
public:
    SecretString() = default;
    SecretString(const SecretString&) = delete;
    SecretString& operator=(const SecretString&) = delete;
    ~SecretString() { Wipe(*this); }
};
