// A graphics card: modes, a frame buffer that a test can read or save, and counts of what was sent to it.
#pragma once

#include "tests/host/firmware/fault.h"
#include "tests/host/firmware/interface.h"
#include "uefi/standard_protocols/graphics_output.h"

namespace host {

class GraphicsDisplay {
public:
    struct Resolution {
        UINT32 Width;
        UINT32 Height;

        friend bool operator==(const Resolution&, const Resolution&) = default;
    };

    // Starts in 1024x768, and also has 640x480, 800x600, 1280x800, 1920x1080 and 1920x1200.
    GraphicsDisplay();

    // Replaces the list of modes and enters the first.
    void SetModes(std::vector<Resolution> modes);
    // Enters a mode of the list.
    void SetResolution(UINT32 width, UINT32 height);

    Resolution Size() const { return Modes[State.Mode]; }
    // 0xRRGGBB.
    UINT32 At(UINTN x, UINTN y) const;
    // Row after row, as they were sent.
    std::span<const UINT32> Pixels() const { return {Memory.data(), UINTN{Size().Width} * Size().Height}; }
    void SavePng(const std::string& path) const;

    Interface<EFI_GRAPHICS_OUTPUT_PROTOCOL> Protocol;
    // Pixels written through Blt; a test may zero it.
    UINTN PixelsSent = 0;
    Fault Blts{EFI_DEVICE_ERROR};
    Fault ModeChanges{EFI_DEVICE_ERROR};

private:
    EFI_STATUS QueryMode(UINT32 mode, UINTN* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** information);
    EFI_STATUS SetMode(UINT32 mode);
    EFI_STATUS Blt(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, UINTN sourceX,
                   UINTN sourceY, UINTN targetX, UINTN targetY, UINTN width, UINTN height, UINTN delta);

    void Enter(UINT32 mode);
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Describe(UINT32 mode) const;
    bool Contains(UINTN x, UINTN y, UINTN width, UINTN height) const;
    UINT32* Address(UINTN x, UINTN y) { return &Memory[y * Size().Width + x]; }

    std::vector<Resolution> Modes;
    EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE State{};
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Information{};
    std::vector<UINT32> Memory;
};

} // namespace host
