// A one-line field that is typed into in place. Initialised with a question it is a row of a page, with the prompt on
// its left; initialised with InitializeField it is a bare field as large as the control.
#pragma once

#include "graphics/edit_field.h"
#include "widgets/line_editor.h"
#include "widgets/question_row.h"

#include <functional>

class EditControl : public QuestionRow {
public:
    EditControl();

    // An empty field that holds `maxLength` characters, of which one fewer can be typed, unless all can.
    EFI_STATUS InitializeField(UINTN maxLength, bool typeAll = false);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool ChangesOnlyByBlinking() const override { return OnlyTicksSinceDrawn && DrawnCaret; }
    bool DrawBlink() override;
    // Losing the focus ends an edit and keeps its text, without the callback.
    bool SetFocus(bool focus) override;
    void SetDimensions(Size size) override;

    // Enter was pressed.
    void SetCallback(std::function<void(StringView)> callback) { Callback = std::move(callback); }

    StringView Text() const { return Editor.Text(); }
    // Ends an edit.
    void SetText(StringView text);
    void ShowCaret() { Editor.CaretShown = true; }

    FontSize FieldFont;
    // Otherwise the field is a plain light one.
    bool UseImage = true;
    bool Masked = false;

protected:
    bool HasQuestion() const { return static_cast<bool>(ControlInfo.Opcode); }
    bool IsEditing() const { return Editor.IsEditing(); }

    // What Enter does.
    virtual void Store();
    // Stores a text that is being edited; else NOT_HANDLED, so that the key that asked for it goes on to the page.
    EFI_STATUS CommitEdit();
    // A click in the field places the caret; one beside it commits the edit and is left to the container.
    EFI_STATUS HandleClick(ActionRecord& action);
    // With the whole text shown selected again if `select` is set.
    void EndEdit(bool select = false);

    // A console colour for the text, or 0.
    UINT8 TextColor = 0;

private:
    Rect FieldArea() const;
    int TextLeft() const;
    // The part around the caret that fits the field.
    String ScrollToCaret();
    String TextAtRest() const;
    EFI_STATUS HandleKey(const ActionRecord& action);

    LineEditor Editor;
    std::function<void(StringView)> Callback;
    UINTN FirstVisible = 0;
    // The text is no longer shown selected as a whole.
    bool Touched = false;
    // Of the last drawing, while the field takes input.
    std::optional<FieldCaret> DrawnCaret;
    bool OnlyTicksSinceDrawn = false;
    bool BlinkPending = false;
};
