// What the rows of questions with options share: a button that shows one option, and the list that it opens.
#pragma once

#include "forms/question_helpers.h"
#include "widgets/popup_list.h"
#include "widgets/question_row.h"

class OptionRow : public QuestionRow {
public:
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

protected:
    // Brings Shown into line with the question's current value and Options, which have just been read. It only reads
    // values: Draw calls it.
    virtual void SyncValue() = 0;
    // For a key, or the pointer on the row, while the list is closed.
    virtual EFI_STATUS Activate(ActionCode code) = 0;
    virtual EFI_STATUS HandleListAction(ActionRecord& action) { return List->HandleAction(action); }
    // The list is gone by now. `chosen` is empty after a cancel.
    virtual void OnListClosed(std::optional<UINTN> chosen) = 0;

    // Reads the options anew, and then SyncValue.
    void LoadOptions();
    // In the form's order. The list stays closed if it would be empty.
    void OpenList();
    String OptionText(UINTN index) const;

    EFI_HII_HANDLE StringsHandle = nullptr;
    std::vector<QuestionOption> Options;
    // The index of the option on the button.
    UINTN Shown = 0;
    std::unique_ptr<PopupList> List;

private:
    // Whoever clears PopupOpen thereby dismisses the list.
    void DropDismissedList();
    EFI_STATUS DrawValueButton(bool greyed) const;
    EFI_STATUS RunList(ActionRecord& action);

    bool ListDone = false;
    std::optional<UINTN> ListChoice;
};
