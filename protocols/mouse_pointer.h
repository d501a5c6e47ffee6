// The platform's mouse pointer. It tracks the device, reports button events, and draws the cursor from a timer of its
// own between the flushes of the setup browser. Optional: without it the browser is used by keyboard alone.
#pragma once

#include "uefi/status.h"

enum PointerEvent : UINT32 {
    POINTER_EVENT_NONE = 0,
    POINTER_EVENT_BACK = 1,
    POINTER_EVENT_CLICK = 2,
    POINTER_EVENT_SELECT = 4,
    POINTER_EVENT_DRAG = 6,
    POINTER_EVENT_DROP = 9,
    // Activates a button as a click does.
    POINTER_EVENT_21 = 21,
    // Reaches the controls, none of which acts on it.
    POINTER_EVENT_22 = 22,
};

// What the pointer and the browser share, so that either can draw the cursor. Positions are those of the browser's
// screen, of which a small video mode shows only the viewport.
struct PointerOverlay {
    // Filled in by the pointer. Pixels of the image with the colour 0xFEFEFE are transparent.
    const UINT32* X;
    const UINT32* Y;
    const UINT32* CursorImage;
    void* Reserved1;
    UINT16 CursorWidth;
    UINT16 Reserved2;
    UINT16 CursorHeight;
    UINT16 Reserved3;
    EFI_EVENT CursorTimer;

    // Filled in by the browser. While `Paused` is 1 the timer is cancelled and the pointer must not draw.
    UINT8 Paused;
    // The screen without the cursor. It is as large as the range given to SetRange.
    const UINT32* ShownBuffer;
    const UINT32* ViewportX;
    const UINT32* ViewportY;
};
static_assert(sizeof(PointerOverlay) == 80 && offsetof(PointerOverlay, CursorWidth) == 32 &&
              offsetof(PointerOverlay, CursorHeight) == 36 && offsetof(PointerOverlay, CursorTimer) == 40 &&
              offsetof(PointerOverlay, Paused) == 48 && offsetof(PointerOverlay, ShownBuffer) == 56);

// The period, in units of 100 ns, with which the browser restarts the cursor timer after a flush.
constexpr UINT64 CURSOR_TIMER_PERIOD = 250000;

struct MousePointerProtocol {
    static constexpr EFI_GUID Guid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;

    void* Reserved0;
    // Takes in pending input. The arguments are those of the POST pointer hook, passed on unread.
    EFI_STATUS(EFIAPI* Poll)(MousePointerProtocol* self, UINTN first, UINTN second, UINTN third);
    // Starts tracking, inside these inclusive bounds.
    EFI_STATUS(EFIAPI* SetRange)(MousePointerProtocol* self, UINT32 minX, UINT32 minY, UINT32 maxX, UINT32 maxY);
    // A boot attempt, for which the cursor was hidden, has returned.
    EFI_STATUS(EFIAPI* Resume)(MousePointerProtocol* self);
    // Takes the cursor off the screen.
    EFI_STATUS(EFIAPI* Hide)(MousePointerProtocol* self);
    // Draws the cursor again, because something has painted over it.
    EFI_STATUS(EFIAPI* Redraw)(MousePointerProtocol* self);
    // `wheel` is the number of steps since the last call, negative upwards.
    EFI_STATUS(EFIAPI* GetPosition)(MousePointerProtocol* self, UINT32* x, UINT32* y, INT32* wheel);
    EFI_STATUS(EFIAPI* SetPosition)(MousePointerProtocol* self, UINT32 x, UINT32 y);
    void* Reserved8;
    // Takes the pending PointerEvent.
    EFI_STATUS(EFIAPI* GetEvent)(MousePointerProtocol* self, UINT32* event);
    void* Reserved10[2];
    // Stops tracking and drawing, and lets go of the overlay.
    EFI_STATUS(EFIAPI* Stop)(MousePointerProtocol* self);
    void* Reserved13[3];
    EFI_STATUS(EFIAPI* Show)(MousePointerProtocol* self, UINTN reserved);
    void* Reserved17[2];
    // Fills in the pointer's half of the record and draws through it from now on.
    EFI_STATUS(EFIAPI* BindOverlay)(MousePointerProtocol* self, PointerOverlay* overlay);
};
static_assert(offsetof(MousePointerProtocol, GetEvent) == 9 * 8 && offsetof(MousePointerProtocol, Stop) == 12 * 8 &&
              offsetof(MousePointerProtocol, Show) == 16 * 8 && offsetof(MousePointerProtocol, BindOverlay) == 19 * 8);
