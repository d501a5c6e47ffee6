// The pane beside the questions that describes the one with the focus.
#pragma once

#include "ui/backdrop.h"
#include "widgets/text_area.h"

class HelpPane : public Object {
public:
    HelpPane();

    // Null empties the pane.
    void Describe(const ControlRecord* question);
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override { return Text.HandleAction(action); }

    bool CanScroll() const { return Text.CanScroll(); }
    bool Scroll(const ActionRecord& key) { return Handled(Text.ScrollKey(key)); }

    // The empty pane goes into the picture that is about to be blurred; its texts go above that and stay sharp.
    void PaintIntoPopupBackdrop(Surface backdrop);
    void ReleasePlate() { Plate.Release(); }

private:
    EFI_STATUS DrawTexts();

    Backdrop Plate;
    TextArea Text;
};
