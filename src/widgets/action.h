// The one record in which keys, timer ticks and the pointer reach the objects of a screen.
#pragma once

#include "core/key_actions.h"
#include "graphics/pointer.h"
#include "graphics/pointer_action.h"

enum ActionType : UINT8 { ACTION_TYPE_NONE, ACTION_TYPE_KEY, ACTION_TYPE_TIMER, ACTION_TYPE_POINTER };

struct ActionRecord {
    bool IsKey() const { return Type == ACTION_TYPE_KEY; }
    bool IsTimer() const { return Type == ACTION_TYPE_TIMER; }
    bool IsPointer() const { return Type == ACTION_TYPE_POINTER; }
    bool IsPointerIn(Rect area) const { return IsPointer() && IsPointerInRect(area, Pointer); }

    // What the key or the pointer event means, by the board's maps. ACTION_NONE for anything else.
    ActionCode Code() const;

    // Marks the action as consumed, so that no later object acts on it.
    void ClearAction() { Type = ACTION_TYPE_NONE; }

    ActionType Type = ACTION_TYPE_NONE;
    KeyRecord Key{};
    // Of a timer action: how many ticks have passed since the one before.
    UINT32 Ticks = 0;
    // Always the latest reading, whatever the type.
    PointerState Pointer;
};
