/*
 * Paints and wipes the mouse arrow by composing a small patch in memory and sending it to the
 * display in one block transfer. The patch starts as a copy of the overlay's picture, so the same
 * routine restores the background or puts the arrow over it. Bind has to come first, and the
 * overlay then holds pointers into the Cursor object, which must stay at its address.
 */
#include "platform/drivers/pointer/cursor.h"

#include "graphics/surface.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/graphics_output.h"

#include <array>

namespace {

// The first row sets the width for the whole table, 14 by 21 pixels, so a shorter row would shift
// the pixels after it.
constexpr std::string_view ARROW_ROWS[] = {
    "#             ", //
    "##            ", //
    "#.#           ", //
    "#..#          ", //
    "#...#         ", //
    "#....#        ", //
    "#.....#       ", //
    "#......#      ", //
    "#.......#     ", //
    "#........#    ", //
    "#.........#   ", //
    "#..........#  ", //
    "#...........# ", //
    "#.......######", //
    "#...#...#     ", //
    "#..# #...#    ", //
    "#.#  #...#    ", //
    "##    #...#   ", //
    "#     #...#   ", //
    "       #..#   ", //
    "       ###    ", //
};
constexpr Size ARROW_SIZE{ARROW_ROWS[0].size(), std::size(ARROW_ROWS)};
using ArrowPixels = std::array<Pixel, UINTN{ARROW_SIZE.Width} * ARROW_SIZE.Height>;

constexpr ArrowPixels ARROW = [] {
    ArrowPixels pixels{};
    auto next = pixels.begin();
    for (const std::string_view row : ARROW_ROWS) {
        for (const char mark : row) {
            *next++ = mark == '#' ? Color{0x000000} : mark == '.' ? Color{0xFFFFFF} : TransparentKey;
        }
    }
    return pixels;
}();

} // namespace

void Cursor::Bind(PointerOverlay& overlay, Size screen, EFI_EVENT timer) {
    Overlay = &overlay;
    Screen = screen;
    overlay.X = &X;
    overlay.Y = &Y;
    overlay.CursorImage = &ARROW.front().Value;
    overlay.CursorTimer = timer;
    SetVisible(false);
}

void Cursor::Update(Point position, bool visible) {
    // A move refused during a flush is not lost: X and Y keep the drawn place, so a later call
    // still sees the difference.
    if (!MayDraw() || (position == Position() && visible == Visible)) {
        return;
    }
    // Paint works at X and Y, so the old arrow has to go before they change.
    if (Visible) {
        Paint(false);
    }
    X = position.X;
    Y = position.Y;
    SetVisible(visible);
    Redraw();
}

void Cursor::Redraw() const {
    if (MayDraw() && Visible) {
        Paint(true);
    }
}

// A cursor without a size keeps the browser from drawing it too.
void Cursor::SetVisible(bool visible) {
    Visible = visible;
    Overlay->CursorWidth = visible ? ARROW_SIZE.Width : 0;
    Overlay->CursorHeight = visible ? ARROW_SIZE.Height : 0;
}

void Cursor::Paint(bool withArrow) const {
    auto* display = FindProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
    if (display == nullptr) {
        return;
    }
    const Rect viewport{static_cast<int>(*Overlay->ViewportX), static_cast<int>(*Overlay->ViewportY),
                        static_cast<int>(display->Mode->Info->HorizontalResolution),
                        static_cast<int>(display->Mode->Info->VerticalResolution)};
    // All of this is in buffer coordinates. With the viewport's top at 100 and the arrow at Y 90,
    // 11 of its 21 rows remain, 100 to 110, and they go to display row 0.
    const Rect area = Rect::At(Position(), ARROW_SIZE).Intersection(viewport).Intersection(Rect::Of(Screen));
    if (area.IsEmpty()) {
        return;
    }

    ArrowPixels pixels;
    const Surface patch{pixels, area.Extent()};
    const std::span shown{reinterpret_cast<const Pixel*>(Overlay->ShownBuffer),
                          static_cast<UINTN>(Screen.Width) * Screen.Height};
    patch.Copy(ConstSurface{shown, Screen}, -area.Origin());
    if (withArrow) {
        // Clipping at the top or left makes this offset negative: 90 - 100 puts the arrow's first
        // ten rows above the patch.
        patch.ForEachPixelUnder({ARROW, ARROW_SIZE}, Position() - area.Origin(), [](Pixel& pixel, Pixel arrow) {
            pixel = ColorsDiffer(arrow, TransparentKey) ? arrow : pixel;
        });
    }
    // A delta of 0 means that rows are packed to the width given, which is why the patch has the
    // clipped width and not the arrow's.
    Ignore(display->Blt(display, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(pixels.data()), EfiBltBufferToVideo,
                        0, 0, area.X - viewport.X, area.Y - viewport.Y, area.Width, area.Height, 0));
}
