// The display that the driver draws on.
#pragma once

#include "graphics/geometry.h"
#include "uefi/result.h"
#include "uefi/standard_protocols/graphics_output.h"

// The console's; null until one has arrived.
inline EFI_GRAPHICS_OUTPUT_PROTOCOL* gGraphicsOutput = nullptr;

// Of the current video mode. EFI_UNSUPPORTED without graphics output.
inline Result<Size> GetGraphicsResolution() {
    if (gGraphicsOutput == nullptr || gGraphicsOutput->Mode == nullptr || gGraphicsOutput->Mode->Info == nullptr) {
        return EFI_UNSUPPORTED;
    }
    const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *gGraphicsOutput->Mode->Info;
    return Size{static_cast<int>(mode.HorizontalResolution), static_cast<int>(mode.VerticalResolution)};
}
