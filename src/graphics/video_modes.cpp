#include "graphics/video_modes.h"

#include "graphics/graphics_output.h"
#include "uefi/memory.h"
#include "uefi/protocol.h"
#include "uefi/protocols/device_path.h"

namespace {

UINT64 Difference(INT64 first, INT64 second) {
    return first > second ? first - second : second - first;
}

Result<UINT64> DistanceOfMode(UINT32 mode, Size wanted) {
    UINTN size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* returned = nullptr;
    TRY(gGraphicsOutput->QueryMode(gGraphicsOutput, mode, &size, &returned));
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> information{returned};
    return Difference(wanted.Width, information->HorizontalResolution) +
           Difference(wanted.Height, information->VerticalResolution);
}

} // namespace

void LocateGraphicsOutput() {
    const bool hasDisplay = std::ranges::any_of(HandlesWith<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), [](EFI_HANDLE handle) {
        return HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle) != nullptr;
    });
    gGraphicsOutput = hasDisplay ? LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>() : nullptr;
}

EFI_STATUS SetNearestGraphicsMode(Size wanted) {
    if (gGraphicsOutput == nullptr) {
        return EFI_UNSUPPORTED;
    }
    UINT32 nearest = 0;
    UINT64 least = UINT64_MAX;
    for (UINT32 mode = 0; mode < gGraphicsOutput->Mode->MaxMode; ++mode) {
        if (const auto distance = DistanceOfMode(mode, wanted); distance && *distance <= least) {
            nearest = mode;
            least = *distance;
        }
    }
    return gGraphicsOutput->SetMode(gGraphicsOutput, nearest);
}

void ClearGraphicsScreen() {
    if (const auto size = GetGraphicsResolution()) {
        EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
        Ignore(
            gGraphicsOutput->Blt(gGraphicsOutput, &black, EfiBltVideoFill, 0, 0, 0, 0, size->Width, size->Height, 0));
    }
}
