// Binds the platform's mouse pointer to the graphic screen. Without a pointer all of this does nothing.
#pragma once

#include "core/pointer.h"
#include "graphics/geometry.h"
#include "protocols/mouse_pointer.h"
#include "uefi/result.h"

struct PointerState {
    // Whether the position differs from that of the reading before.
    bool Moved = false;
    Point Position;
    UINT32 EventCode = POINTER_EVENT_NONE;
    // Negative upwards.
    int Wheel = 0;
};

// Finds the pointer, gives it the screen as its range, and speeds up the timer tick so that the cursor moves smoothly.
void StartPointer();
// Follows StartPointer, with the record of the graphic screen context.
EFI_STATUS BindPointerOverlay(PointerOverlay& overlay);
bool IsPointerBoundTo(const PointerOverlay& overlay);
void StopPointer();

// Updates the reading before. EFI_UNSUPPORTED without a pointer.
EFI_STATUS ReadPointerState(PointerState& state);
void MovePointerTo(Point position);

constexpr bool IsPointerInRect(Rect area, const PointerState& state) {
    return area.Contains(state.Position);
}

// The period of the system timer, in units of 100 ns.
enum class TimerTick : UINT64 { Fast = 9999, Legacy = 549183 };
void SetTimerTick(TimerTick tick);
