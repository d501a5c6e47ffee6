// The message window for long texts, such as a list of changes to confirm: the text scrolls in a pane above the
// buttons.
#pragma once

#include "widgets/button_row.h"
#include "widgets/line_window.h"
#include "widgets/panel.h"

#include <vector>

// With Ok and Cancel, on the running graphic screen. True for Ok.
Result<bool> RunScrollMessageBox(DialogLook look, StringView title, StringView text);

enum class ScrollBoxButtons : UINT8 { None, Ok, OkCancel, YesNo, UpdateCancel };

struct ScrollMessageContent {
    StringView Title;
    StringView Text;
    ScrollBoxButtons Buttons = ScrollBoxButtons::OkCancel;
    // At the top of the pane, with the caption "Update Item(s) :" under it.
    StringView Heading;
    // Under the pane.
    StringView Footer;
    // The blanks in front of the rest of a line that has been broken.
    UINTN WrapIndent = 0;
};

class ScrollMessageBox : public Panel {
public:
    // Of two buttons the second is selected.
    ScrollMessageBox(DialogLook look, const ScrollMessageContent& content);

    EFI_STATUS Draw() override;
    // CLOSE_LOOP when the box is answered or closed.
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // The answer was the first button.
    bool Accepted = false;

private:
    void LayOutWindow();
    void LayOutText(StringView text, UINTN indent);
    EFI_STATUS DrawPane() const;
    EFI_STATUS DrawHeading() const;
    EFI_STATUS HandleKey(ActionRecord& action);
    EFI_STATUS HandlePointer(ActionRecord& action);
    EFI_STATUS Answer();

    String Heading;
    String Footer;
    Rect Pane;
    Rect FirstLine;
    std::vector<String> Lines;
    LineWindow View;
    ScrollBar Bar;
    ButtonRow Buttons;
    UINT32 TimerActions = 0;
};
