// Which of the screen's handles the pointer is dragging. A drag takes hold only where it starts, and keeps hold,
// wherever the pointer goes, until the button is let go.
#pragma once

#include "widgets/button.h"

class PointerGrab {
public:
    // For every action, before any handle is asked.
    void Observe(const ActionRecord& action) {
        if (!action.IsPointer()) {
            return;
        }
        const bool dragging = action.Code() == ACTION_DRAG;
        Starting = dragging && !std::exchange(Dragging, true);
        if (!dragging) {
            Dragging = false;
            Held = nullptr;
        }
    }

    // Whether the action is a step of a drag of this handle.
    bool Drags(Button& handle, const ActionRecord& action) {
        if (Starting && Held == nullptr && action.IsPointerIn(handle.Bounds())) {
            Held = &handle;
            handle.SetState(BUTTON_HOVER, true);
        }
        return action.IsPointer() && Held == &handle;
    }

private:
    bool Dragging = false;
    bool Starting = false;
    const Button* Held = nullptr;
};

// Offers the action to each in turn until one takes it. A plain movement goes to all, so that none stays lit.
inline bool OfferInTurn(ActionRecord& action, std::initializer_list<Object*> objects) {
    bool handled = false;
    for (Object* object : objects) {
        if (!handled || action.Code() == ACTION_POINTER_MOVE) {
            handled |= Handled(object->HandleAction(action));
        }
    }
    return handled;
}
