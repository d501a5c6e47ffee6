// The pane beside the questions that describes the one with the focus.
#pragma once

#include "ui/backdrop.h"
#include "widgets/text_area.h"

#include <optional>

class HelpPane : public Object {
public:
    HelpPane();

    // Null empties the pane.
    void Describe(const ControlRecord* question);
    EFI_STATUS Draw() override;
    // Draw, for a screen on which nothing has covered the pane since its last drawing. It then draws only a change.
    EFI_STATUS DrawChanges();
    EFI_STATUS HandleAction(ActionRecord& action) override { return Text.HandleAction(action); }

    bool CanScroll() const { return Text.CanScroll(); }
    bool Scroll(const ActionRecord& key) { return Handled(Text.ScrollKey(key)); }

    // The empty pane goes into the picture that is about to be blurred; its texts go above that and stay sharp.
    void PaintIntoPopupBackdrop(Surface backdrop);
    void ReleasePlate() {
        Plate.Release();
        Drawn.reset();
    }

private:
    EFI_STATUS DrawTexts();
    // The description alone, noting where its pixels went.
    void DrawDescription();

    Backdrop Plate;
    TextArea Text;
    // What the pane showed when it was last drawn.
    struct Look {
        String Text;
        bool HasKeyboard = false;

        friend bool operator==(const Look&, const Look&) = default;
    };
    std::optional<Look> Drawn;
    // Where the description's pixels lie on the screen, and whether it had a scroll bar.
    Rect DescriptionInk;
    bool DescriptionScrolled = false;
    String Described;
};
