#include "platform/console/either_modifier.h"

#include "uefi/result.h"

#include <algorithm>
#include <vector>

namespace {

// The bit above each of these is the modifier's left key.
constexpr UINT32 RIGHT_KEYS = EFI_RIGHT_SHIFT_PRESSED | EFI_RIGHT_CONTROL_PRESSED | EFI_RIGHT_ALT_PRESSED;

// A registration for one side, which ends with the one that the caller knows.
struct Variant {
    void* Original;
    void* Handle;
};

EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL gStock;
constinit std::vector<Variant> gVariants;

EFI_STATUS EFIAPI Register(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* self, const EFI_KEY_DATA* key,
                           EFI_KEY_NOTIFY_FUNCTION notify, void** handle) {
    TRY(gStock.RegisterKeyNotify(self, key, notify, handle));
    const UINT32 state = key->KeyState.KeyShiftState;
    const UINT32 pairs = state & (state >> 1) & RIGHT_KEYS;
    for (UINT32 left = 0; pairs != 0 && left <= pairs; ++left) {
        if ((left & ~pairs) != 0) {
            continue;
        }
        EFI_KEY_DATA variant = *key;
        variant.KeyState.KeyShiftState &= ~(left | (pairs & ~left) << 1);
        if (void* added = nullptr; !IsError(gStock.RegisterKeyNotify(self, &variant, notify, &added))) {
            gVariants.push_back({*handle, added});
        }
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Unregister(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL* self, void* handle) {
    for (const Variant& variant : gVariants) {
        if (variant.Original == handle) {
            Ignore(gStock.UnregisterKeyNotify(self, variant.Handle));
        }
    }
    std::erase_if(gVariants, [handle](const Variant& variant) { return variant.Original == handle; });
    return gStock.UnregisterKeyNotify(self, handle);
}

} // namespace

void AcceptEitherModifier(EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL& console) {
    gStock = console;
    console.RegisterKeyNotify = Register;
    console.UnregisterKeyNotify = Unregister;
}
