// Turns positions and button states into the readings that the browser polls. It polls slowly, so they are queued: a
// click is reported where it happened, however far the pointer has moved since.
#pragma once

#include "graphics/geometry.h"
#include "protocols/mouse_pointer.h"

#include <array>
#include <optional>

enum PointerButton : UINT8 { BUTTON_LEFT = 1, BUTTON_RIGHT = 2, BUTTON_MIDDLE = 4 };

struct PointerReading {
    // A turn of the wheel has none, so that it does not undo a move that the browser has made in between.
    std::optional<Point> Position;
    PointerEvent Event = POINTER_EVENT_NONE;
    int Wheel = 0;
    // A later reading of the same kind may take its place.
    bool Replaceable = false;
};

class Gestures {
public:
    void Move(Point position);
    // The left button clicks, or drags and drops; the right one goes back; the middle one selects.
    void SetButtons(UINT8 buttons, Point position);
    void TurnWheel(int steps);

    std::optional<PointerReading> Take();

private:
    void Add(const PointerReading& reading);

    UINT8 Buttons = 0;
    // While the left button is down.
    std::optional<Point> PressedAt;
    bool Dragging = false;
    // Of a fixed size, because it is filled from the USB driver's callback.
    std::array<PointerReading, 32> Queue;
    UINTN Count = 0;
};
