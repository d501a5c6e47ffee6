// What the rows of a setup page have in common: a prompt on the left, perhaps a value on the right, and a condition
// that may grey or hide them.
#pragma once

#include "widgets/control.h"

class QuestionRow : public Control {
public:
    EFI_STATUS Initialize(const ControlRecord& record) override;
    bool SetFocus(bool focus) override { return SetFocusIfSelectable(focus); }
    void SetDimensions(Size size) override { ItemSetDimensions(size); }

protected:
    bool IsReadOnly() const { return ControlInfo.Has(CONTROL_FLAG_READ_ONLY); }
    // EFI_UNSUPPORTED for a row that is not shown at all.
    Result<bool> IsGreyed() const;

    // One line high, in the middle of the row's height.
    Rect PromptArea() const;
    Rect ValueArea() const;
    void DrawThemeIcon() const;
    void DrawPrompt(bool greyed) const;

    // Enter, or a click on the prompt.
    bool IsChosenBy(const ActionRecord& action) const;
};
