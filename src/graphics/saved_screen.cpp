#include "graphics/saved_screen.h"

#include "core/pointer.h"
#include "graphics/graphics_output.h"

namespace {

EFI_STATUS Transfer(SavedScreen& saved, EFI_GRAPHICS_OUTPUT_BLT_OPERATION direction) {
    HidePointer();
    const EFI_STATUS status = gGraphicsOutput->Blt(gGraphicsOutput, saved.Pixels.data(), direction, 0, 0, 0, 0,
                                                   saved.Resolution.Width, saved.Resolution.Height, 0);
    RefreshPointer();
    return status;
}

Result<SavedScreen> ReadScreen() {
    const Size size = TRY(GetGraphicsResolution());
    const UINTN count = static_cast<UINTN>(size.Width) * size.Height;
    SavedScreen saved{size, TRY(Buffer<EFI_GRAPHICS_OUTPUT_BLT_PIXEL>::AllocateUninitialized(count))};
    TRY(Transfer(saved, EfiBltVideoToBltBuffer));
    return saved;
}

} // namespace

SavedScreen SaveWholeScreen() {
    return ReadScreen().value_or(SavedScreen{});
}

void RestoreWholeScreen(SavedScreen saved) {
    if (!saved.Pixels.empty() && gGraphicsOutput != nullptr) {
        Ignore(Transfer(saved, EfiBltBufferToVideo));
    }
}
