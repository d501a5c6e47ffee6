// The button in the top bar that names the language, and opens a list of the languages over the page. A choice takes
// effect, and is stored, at once. On a board without the language question the button is blank and does nothing.
#pragma once

#include "easymode/button_tile.h"
#include "forms/question_helpers.h"
#include "widgets/list_box.h"

class LanguageTile : public ButtonTile {
public:
    explicit LanguageTile(Rect area);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    void Refresh() override { ShownIndex.reset(); }

private:
    UINTN CurrentIndex() const;
    String NameOf(UINTN index) const;
    void OpenLanguageList();
    void CloseLanguageList();

    QuestionOptions Languages;
    std::optional<UINTN> ShownIndex;
    std::unique_ptr<ListBox> List;
    // What the list has reported. It is still inside its HandleAction then, and is destroyed afterwards.
    std::optional<UINTN> Choice;
};
