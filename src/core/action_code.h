// What a key or a pointer event means to the controls.
#pragma once

#include "uefi/types.h"

enum ActionCode : UINT32 {
    ACTION_NONE = 0,
    ACTION_LEFT = 1,
    ACTION_RIGHT = 2,
    ACTION_UP = 3,
    ACTION_DOWN = 4,
    ACTION_PAGE_UP = 5,
    ACTION_PAGE_DOWN = 6,
    ACTION_NEXT_ITEM = 7,
    ACTION_PREVIOUS_ITEM = 8,
    ACTION_SELECT = 9,
    ACTION_INCREASE = 10,
    ACTION_DECREASE = 11,
    ACTION_BACKSPACE = 12,
    ACTION_ABORT = 13,
    ACTION_ALPHA = 14,
    ACTION_NUMERIC = 15,
    ACTION_KEY_K = 16,
    ACTION_KEY_M = 17,
    ACTION_HOME = 18,
    ACTION_END = 19,
    ACTION_CLICK = 20,
    ACTION_DRAG = 21,
    ACTION_POINTER_EVENT_9 = 22,
    ACTION_DELETE = 25,
    ACTION_POINTER_MOVE = 26,
    ACTION_POINTER_EVENT_21 = 27,
    ACTION_POINTER_EVENT_22 = 28,
};
