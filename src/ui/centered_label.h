// A row that shows only its prompt. The root page, which no tab leads to, consists of these.
#pragma once

#include "widgets/control.h"

class CenteredLabel : public Control {
public:
    explicit CenteredLabel(const ControlRecord& record) { ControlInfo = record; }

    EFI_STATUS Draw() override;
    // Takes Enter, and does nothing with it.
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override { return SetFocusIfSelectable(focus); }
};
