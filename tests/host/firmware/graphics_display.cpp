/*
 * Plays a graphics card on a vector of 32-bit pixels. Drivers come in through the function table
 * built in the constructor and tests through the public methods; both change modes through Enter,
 * which rebuilds the frame buffer and the published State together. Size reads the current mode
 * back from State, so bounds checks and row offsets follow State.Mode. The protocol functions
 * answer bad arguments with a status, whereas SetResolution and At call Fatal.
 */
#include "tests/host/firmware/graphics_display.h"

#include "tests/host/firmware/png_writer.h"

#include <emmintrin.h>

#include <algorithm>

namespace host {

namespace {

// The frame buffer of a real card is write-combined: what is written to it streams out to the card without being read
// first, and takes no room in the processor's caches. Plain stores would keep a whole frame there, at the cost of the
// caller's own buffers.
void StreamToVideo(UINT32* target, const UINT8* source, UINTN count) {
    // The streaming store needs a 16-byte aligned target, so single pixels go first. With a target
    // address ending in 8 and 11 pixels, this loop writes 2, the next one two groups of 4, and the
    // last memcpy the 1 left over.
    for (; count > 0 && reinterpret_cast<UINTN>(target) % 16 != 0; --count, ++target, source += sizeof(*target)) {
        std::memcpy(target, source, sizeof(*target));
    }
    for (; count >= 4; count -= 4, target += 4, source += 4 * sizeof(*target)) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(target), _mm_loadu_si128(reinterpret_cast<const __m128i*>(source)));
    }
    std::memcpy(target, source, count * sizeof(*target));
}

} // namespace

GraphicsDisplay::GraphicsDisplay()
    : Protocol{this,
               {.QueryMode = Bind<&GraphicsDisplay::QueryMode>::Call,
                .SetMode = Bind<&GraphicsDisplay::SetMode>::Call,
                .Blt = Bind<&GraphicsDisplay::Blt>::Call,
                .Mode = &State}} {
    SetModes({{1024, 768}, {640, 480}, {800, 600}, {1280, 800}, {1920, 1080}, {1920, 1200}});
}

// The list needs at least one mode, as Enter reads the first.
void GraphicsDisplay::SetModes(std::vector<Resolution> modes) {
    Modes = std::move(modes);
    Enter(0);
}

void GraphicsDisplay::SetResolution(UINT32 width, UINT32 height) {
    const auto mode = std::ranges::find(Modes, Resolution{width, height});
    if (mode == Modes.end()) {
        Fatal("the display has no such mode");
    }
    Enter(mode - Modes.begin());
}

UINT32 GraphicsDisplay::At(UINTN x, UINTN y) const {
    if (!Contains(x, y, 1, 1)) {
        Fatal("reading a pixel outside the screen");
    }
    // The top byte is reserved in this pixel format and holds whatever the caller sent.
    return Memory[y * Size().Width + x] & 0xFFFFFF;
}

void GraphicsDisplay::SavePng(const std::string& path) const {
    WritePng(path, Pixels(), Size().Width);
}

EFI_STATUS GraphicsDisplay::QueryMode(UINT32 mode, UINTN* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** information) {
    if (mode >= Modes.size()) {
        return EFI_INVALID_PARAMETER;
    }
    *size = sizeof(Information);
    *information = static_cast<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION*>(PoolCopy(BytesOf(Describe(mode))));
    return *information != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS GraphicsDisplay::SetMode(UINT32 mode) {
    if (mode >= Modes.size()) {
        return EFI_UNSUPPORTED;
    }
    TRY(ModeChanges.Next());
    Enter(mode);
    return EFI_SUCCESS;
}

EFI_STATUS GraphicsDisplay::Blt(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation,
                                UINTN sourceX, UINTN sourceY, UINTN targetX, UINTN targetY, UINTN width, UINTN height,
                                UINTN delta) {
    const bool readsVideo = operation == EfiBltVideoToBltBuffer || operation == EfiBltVideoToVideo;
    const bool writesVideo = operation != EfiBltVideoToBltBuffer;
    if (operation > EfiBltVideoToVideo || width == 0 || height == 0 ||
        (readsVideo && !Contains(sourceX, sourceY, width, height)) ||
        (writesVideo && !Contains(targetX, targetY, width, height))) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Blts.Next());
    const UINTN rowSize = width * sizeof(*buffer);
    // Here x counts pixels but delta counts bytes. With a width of 10, row 2 starts 80 bytes in
    // when delta is 0, and 8192 bytes in when it is 4096.
    const auto inBuffer = [&](UINTN x, UINTN y) {
        return reinterpret_cast<UINT8*>(buffer + x) + y * (delta != 0 ? delta : rowSize);
    };
    // Moving rows 0-9 to 2-11 must start with row 9: from the top, row 0 would overwrite row 2
    // before it was read. Overlap within a row is left to memmove.
    for (UINTN step = 0; step < height; ++step) {
        // From the bottom when a copy within the screen goes downwards.
        const UINTN row = targetY > sourceY ? height - 1 - step : step;
        switch (operation) {
        case EfiBltVideoFill:
            std::fill_n(Address(targetX, targetY + row), width, std::bit_cast<UINT32>(*buffer));
            break;
        case EfiBltVideoToBltBuffer:
            std::memcpy(inBuffer(targetX, targetY + row), Address(sourceX, sourceY + row), rowSize);
            break;
        case EfiBltBufferToVideo:
            StreamToVideo(Address(targetX, targetY + row), inBuffer(sourceX, sourceY + row), width);
            break;
        case EfiBltVideoToVideo:
            std::memmove(Address(targetX, targetY + row), Address(sourceX, sourceY + row), rowSize);
            break;
        }
    }
    // Streamed stores are weakly ordered; the fence puts them before anything the caller stores
    // afterwards.
    _mm_sfence();
    PixelsSent += writesVideo ? width * height : 0;
    return EFI_SUCCESS;
}

// The index must be below Modes.size(); SetMode and SetResolution see to that.
void GraphicsDisplay::Enter(UINT32 mode) {
    Information = Describe(mode);
    // Resizing keeps old pixels and may move the buffer, so the memory is cleared and
    // FrameBufferBase is taken again on each entry.
    Memory.resize(UINTN{Modes[mode].Width} * Modes[mode].Height);
    std::memset(Memory.data(), 0, ElementBytes(Memory).size());
    State = {.MaxMode = static_cast<UINT32>(Modes.size()),
             .Mode = mode,
             .Info = &Information,
             .SizeOfInfo = sizeof(Information),
             .FrameBufferBase = reinterpret_cast<UINTN>(Memory.data()),
             .FrameBufferSize = ElementBytes(Memory).size()};
}

EFI_GRAPHICS_OUTPUT_MODE_INFORMATION GraphicsDisplay::Describe(UINT32 mode) const {
    return {.HorizontalResolution = Modes[mode].Width,
            .VerticalResolution = Modes[mode].Height,
            .PixelFormat = PixelBlueGreenRedReserved8BitPerColor,
            .PixelsPerScanLine = Modes[mode].Width};
}

// Subtracting instead of adding keeps huge arguments from wrapping round, and the first two tests
// keep the subtraction from going below zero. On a screen 1024 wide, x = 1020 allows a width of 4
// but not 5.
bool GraphicsDisplay::Contains(UINTN x, UINTN y, UINTN width, UINTN height) const {
    return x < Size().Width && y < Size().Height && width <= Size().Width - x && height <= Size().Height - y;
}

} // namespace host
