/*
 * Queues pointer readings: moves, button changes and wheel turns go in at the back, and Take hands
 * out the oldest. Button state kept between calls decides whether a press ends as a click or
 * becomes a drag. Consecutive moves are merged, and so are consecutive wheel turns; once 32
 * readings wait, one that cannot be merged is dropped.
 */
#include "platform/drivers/pointer/gestures.h"

#include <utility>

namespace {

// How far a hand may slip during a click.
constexpr int CLICK_TOLERANCE = 3;

} // namespace

void Gestures::Move(Point position) {
    if (PressedAt && !Dragging) {
        // The one pixel grows by 3 on each side: for a press at (100, 100), anything from 97 to
        // 103 on both axes still counts as a click and queues no move.
        if (Rect::At(*PressedAt, {1, 1}).Inset(-CLICK_TOLERANCE).Contains(position)) {
            return;
        }
        // A drag takes hold of what lies where the button went down.
        Add({PressedAt, POINTER_EVENT_DRAG});
        Dragging = true;
    }
    Add({.Position = position, .Event = Dragging ? POINTER_EVENT_DRAG : POINTER_EVENT_NONE, .Replaceable = true});
}

void Gestures::SetButtons(UINT8 buttons, Point position) {
    // Buttons going from 1 to 2 give pressed 2 and released 1.
    const UINT8 pressed = buttons & ~Buttons;
    const UINT8 released = std::exchange(Buttons, buttons) & ~buttons;
    if ((pressed & BUTTON_LEFT) != 0) {
        PressedAt = position;
    }
    if ((released & BUTTON_LEFT) != 0 && PressedAt) {
        Add(Dragging ? PointerReading{position, POINTER_EVENT_DROP} : PointerReading{PressedAt, POINTER_EVENT_CLICK});
        PressedAt.reset();
        Dragging = false;
    }
    if ((released & BUTTON_RIGHT) != 0) {
        Add({position, POINTER_EVENT_BACK});
    }
    if ((released & BUTTON_MIDDLE) != 0) {
        Add({position, POINTER_EVENT_SELECT});
    }
}

void Gestures::TurnWheel(int steps) {
    if (steps == 0) {
        return;
    }
    if (Count > 0 && Queue[Count - 1].Wheel != 0) {
        Queue[Count - 1].Wheel += steps;
    } else {
        Add({.Wheel = steps});
    }
}

std::optional<PointerReading> Gestures::Take() {
    if (Count == 0) {
        return std::nullopt;
    }
    const PointerReading first = Queue.front();
    std::shift_left(Queue.begin(), Queue.begin() + Count--, 1);
    return first;
}

void Gestures::Add(const PointerReading& reading) {
    // Only the last reading may be replaced, so a move after a click never takes the place of one
    // before it.
    if (Count > 0 && reading.Replaceable && Queue[Count - 1].Replaceable && Queue[Count - 1].Event == reading.Event) {
        Queue[Count - 1] = reading;
    } else if (Count < Queue.size()) {
        Queue[Count++] = reading;
    }
}
