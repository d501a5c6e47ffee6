#include "widgets/pressable.h"

void Pressable::MarkButtonClicked() {
    SetCallback([this](ActionRecord&) { Clicked = true; });
}

void Pressable::SetState(UINT32 flags, bool set) {
    const UINT32 state = set ? State | flags : State & ~flags;
    if (std::exchange(State, state) != state) {
        Invalidate();
    }
}

EFI_STATUS Pressable::HandleAction(ActionRecord& action) {
    Clicked = false;
    if (Is(BUTTON_DISABLED)) {
        return NOT_HANDLED;
    }
    if (action.IsKey()) {
        return IsLit() && action.Code() == ACTION_SELECT ? Activate(action) : NOT_HANDLED;
    }
    if (!action.IsPointer()) {
        return NOT_HANDLED;
    }
    if (!action.IsPointerIn(Bounds())) {
        return SetHover(false);
    }
    switch (action.Code()) {
    case ACTION_CLICK:
    case ACTION_POINTER_EVENT_21:
        return Activate(action);
    case ACTION_POINTER_MOVE:
        return SetHover(true);
    default:
        return NOT_HANDLED;
    }
}

EFI_STATUS Pressable::SetHover(bool hover) {
    if (Is(BUTTON_HOVER) == hover) {
        return NOT_HANDLED;
    }
    SetState(BUTTON_HOVER, hover);
    return EFI_SUCCESS;
}

EFI_STATUS Pressable::Activate(ActionRecord& action) {
    if (!Callback) {
        return NOT_HANDLED;
    }
    Callback(action);
    // After the callback, which may have drawn the button in a state that it has since left.
    Invalidate();
    return EFI_SUCCESS;
}

ButtonFace Pressable::FaceAmong(int faceCount) const {
    if (faceCount > 2 && Is(BUTTON_PRESSED)) {
        return ButtonFace::Pressed;
    }
    return faceCount > 1 && IsLit() ? ButtonFace::Focus : ButtonFace::Normal;
}
