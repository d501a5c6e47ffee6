// What a careless user does: keys, clicks, drags and turns of the wheel, drawn from a seed so that a run can be
// repeated exactly. The choice is weighted towards what moves about and opens things, with a little typing.
#pragma once

#include "graphics/geometry.h"
#include "protocols/mouse_pointer.h"
#include "tests/host/firmware/virtual_keyboard.h"

#include <string>
#include <variant>
#include <vector>

namespace host {

struct PointerClick {
    Point At;
    PointerEvent Event;
};

struct PointerDrag {
    std::vector<Point> Path;
};

struct WheelTurn {
    int Steps;
};

using RandomAction = std::variant<Key, PointerClick, PointerDrag, WheelTurn>;

class RandomActions {
public:
    RandomActions(UINT64 seed, Size screen) : State{seed * 2 + 1}, Screen{screen} {}

    RandomAction Next();

    // For the report of a failure, such as "key F10", "click 200,310" or "drag 5,5 > 40,60".
    static std::string Describe(const RandomAction& action);

private:
    // A generator of our own rather than a standard distribution, whose results may differ between libraries.
    UINT64 Below(UINT64 bound);
    Point AnyPoint();
    Point Near(Point from);
    Key AnyKey();

    UINT64 State;
    Size Screen;
    Point Last{};
};

} // namespace host
