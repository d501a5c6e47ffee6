// A question's value as its driver's callback gets it, and the way back from there into the cache.
#pragma once

#include "forms/form_records.h"
#include "forms/scratch_string.h"
#include "uefi/secret.h"

#include <optional>

// The IFR type that a question's callback gets; none for an opcode that has no callback.
std::optional<UINT8> CallbackType(IfrOpcode opcode, UINT8 numericType);

class CallbackValue {
public:
    // The record must outlive it.
    explicit CallbackValue(const ControlRecord& control);

    // From the cache, unless a password has just been typed.
    EFI_STATUS Load(std::optional<Bytes> typedPassword);
    // For the driver, which may change it.
    void* Argument() { return Passed.Span().data(); }

    // Into the cache: what the driver made of it, or what it was given.
    void StoreReturned();
    void StoreLoaded();

private:
    bool IsText() const;
    void StoreText(StringView text);
    void Store(Bytes value);

    const ControlRecord& Control;
    UINTN Offset;
    UINTN Width;
    bool Typed = false;
    // Both have room for a NUL after the question's bytes.
    SecretBytes Loaded;
    SecretBytes Passed;
    std::optional<ScratchString> Text;
};
