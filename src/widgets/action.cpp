#include "widgets/action.h"

ActionCode ActionRecord::Code() const {
    if (IsKey()) {
        return MapKeyToAction(Key);
    }
    return IsPointer() ? MapPointerToAction(Pointer) : ACTION_NONE;
}
