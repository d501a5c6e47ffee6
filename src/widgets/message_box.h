// The window for questions and notices: a title, a text, and buttons or a progress bar.
#pragma once

#include "forms/form_screen.h"
#include "protocols/post_manager.h"
#include "widgets/button_row.h"
#include "widgets/panel.h"
#include "widgets/progress_bar.h"
#include "widgets/text_area.h"

// An answer is the index of a button. Esc and the close button count as the second, even where there is none.
constexpr UINT8 MESSAGE_FIRST_BUTTON = 0;
constexpr UINT8 MESSAGE_SECOND_BUTTON = 1;
constexpr UINT8 MESSAGE_NO_BUTTON = 0xFF;

// These three run a box until it is answered, on the running graphic screen or else over what the display shows.
// `type` is a MessageBoxType.
Result<UINT8> ShowMessageByText(DialogLook look, StringView title, StringView message, UINT8 type);
// With the browser's own strings. MESSAGE_NO_BUTTON if the box cannot be shown.
UINT8 ShowMessageByIds(DialogLook look, EFI_STRING_ID title, EFI_STRING_ID text, UINT8 type);
UINT8 ShowMessageBoxModal(DialogLook look, const MessageRecord& message, UINT8 type);

struct MessageBoxContent {
    StringView Title;
    StringView Text;
    // A MessageBoxType.
    UINT8 Type = MSGBOX_TYPE_OK;
    // One line under the text.
    StringView HelpLine;
    // The captions of the buttons of a custom box, in the browser's own strings.
    std::span<const EFI_STRING_ID> Legend;
};

class MessageBox : public Panel {
public:
    // Centred on the graphic screen, which must be up.
    MessageBox(DialogLook look, const MessageBoxContent& content);

    EFI_STATUS Draw() override;
    // CLOSE_LOOP when the box is answered.
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // Runs the box until it is answered, and closes it.
    Result<UINT8> RunMessageBoxLoop();

    // The box grows if the new text needs that.
    void SetText(StringView text);
    void SetProgress(UINT32 total, UINT32 done) { Progress.SetProgress(total, done); }

protected:
    MessageBoxType Type;

private:
    Size FitMessageBoxSize(StringView text) const;
    int HeightAroundText() const;
    void LayOut(Size size);
    EFI_STATUS HandlePointer(ActionRecord& action);
    EFI_STATUS Answer(int button, ActionRecord& action);

    TextArea Text;
    String HelpLine;
    Rect HelpLineArea;
    ButtonRow Buttons;
    ProgressBar Progress;
    UINT8 Chosen = MESSAGE_NO_BUTTON;
};
