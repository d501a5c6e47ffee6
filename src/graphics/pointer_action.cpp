#include "graphics/pointer_action.h"

#include "core/hooks.h"

namespace {

struct PointerAction {
    UINT32 EventCode;
    ActionCode Action;
    bool YieldsToMove = false;
};

constexpr PointerAction POINTER_ACTION_MAP[] = {
    {POINTER_EVENT_BACK, ACTION_ABORT},
    {POINTER_EVENT_CLICK, ACTION_CLICK},
    {POINTER_EVENT_SELECT, ACTION_SELECT},
    {POINTER_EVENT_DRAG, ACTION_DRAG},
    {POINTER_EVENT_DROP, ACTION_POINTER_EVENT_9},
    {POINTER_EVENT_21, ACTION_POINTER_EVENT_21, true},
    {POINTER_EVENT_22, ACTION_POINTER_EVENT_22, true},
};

} // namespace

ActionCode PointerToAction(const PointerState& state) {
    for (const PointerAction& row : POINTER_ACTION_MAP) {
        if (row.EventCode == state.EventCode && !(row.YieldsToMove && state.Moved)) {
            return row.Action;
        }
    }
    return state.Moved ? ACTION_POINTER_MOVE : ACTION_NONE;
}

ActionCode MapPointerToAction(const PointerState& state) {
    return CallHooksForResult(HOOK_POINTER_TO_ACTION, PointerToAction, state);
}
