// What buttons and panel buttons share: they light up under the pointer, and call their owner when they are clicked or
// Enter is pressed on them.
#pragma once

#include "widgets/control.h"

#include <functional>

enum ButtonState : UINT32 {
    BUTTON_HOVER = 0x1,
    BUTTON_PRESSED = 0x2,
    // Greyed, and deaf to every action.
    BUTTON_DISABLED = 0x4,
    // The face is blurred under the icon and the caption.
    BUTTON_BLURRED = 0x20000,
};

// The focus face also shows under the pointer.
enum class ButtonFace : UINT8 { Normal, Focus, Pressed };

class Pressable : public Control {
public:
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // A button without a callback cannot be activated.
    void SetCallback(std::function<void(ActionRecord&)> callback) { Callback = std::move(callback); }
    // For an owner that would rather look at Clicked after HandleAction.
    void MarkButtonClicked();

    void SetState(UINT32 flags, bool set);
    bool Is(ButtonState flag) const { return (State & flag) != 0; }

    // Cleared by every HandleAction.
    bool Clicked = false;

protected:
    bool IsLit() const { return HasFocus || Is(BUTTON_HOVER); }
    // The one that shows the state, of a control that has only the first `faceCount`.
    ButtonFace FaceAmong(int faceCount) const;

private:
    EFI_STATUS SetHover(bool hover);
    EFI_STATUS Activate(ActionRecord& action);

    UINT32 State = 0;
    std::function<void(ActionRecord&)> Callback;
};
