#include "uefi/memory.h"

#include "uefi/tables.h"

void* AllocatePool(UINTN size) {
    void* memory = nullptr;
    return IsError(gBS->AllocatePool(EfiBootServicesData, size, &memory)) ? nullptr : memory;
}

void FreePool(const void* memory) {
    if (memory != nullptr) {
        Ignore(gBS->FreePool(const_cast<void*>(memory)));
    }
}

void WipeMemory(void* memory, UINTN size) {
    auto* bytes = static_cast<volatile UINT8*>(memory);
    for (UINTN index = 0; index < size; ++index) {
        bytes[index] = 0;
    }
}

void Wipe(String& secret) {
    secret.resize(secret.capacity());
    WipeMemory(secret.data(), secret.size() * sizeof(CHAR16));
    secret.clear();
}
