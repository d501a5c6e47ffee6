// The button in the bottom bar that shows the language's short name, and opens a list of the languages above itself. A
// choice takes effect, and is stored, at once; the application then makes its pages and tabs anew.
#pragma once

#include "forms/question_helpers.h"
#include "ui/header_items.h"
#include "widgets/popup_list.h"

class LanguageSelector : public HeaderItem {
public:
    LanguageSelector();

    EFI_STATUS Initialize(const ControlRecord& record) override;
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    // Refused while the list is open.
    bool SetFocus(bool focus) override { return !Popup && LanguageButton.SetFocus(focus); }
    void SetPosition(Point position) override;
    // Does nothing for a user who is not the administrator while a password is set.
    void OpenPopup() override;

private:
    void ShowShortName();
    void ApplyLanguageChoice(UINTN index);

    QuestionOptions Languages;
    UINTN Current = 0;
    Button LanguageButton;
    std::unique_ptr<PopupList> Popup;
    // What the list has reported. It is still inside its HandleAction then, and is destroyed afterwards.
    bool PopupDone = false;
    std::optional<UINTN> Choice;
};
