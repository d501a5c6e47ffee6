// The row of an ORDERED_LIST question. It shows the first item; in its list '+' and '-' move the selected one.
#pragma once

#include "ui/questions/option_row.h"

class OrderedListControl : public OptionRow {
private:
    // Sorts the items into the order of the current value.
    void SyncValue() override;
    EFI_STATUS Activate(ActionCode code) override;
    EFI_STATUS HandleListAction(ActionRecord& action) override;
    // Stores the order, after Esc too.
    void OnListClosed(std::optional<UINTN> chosen) override;

    UINT32 ElementSize() const;
    void ListItems();
    void MoveItem(bool up);

    UINTN SelectedItem = 0;
};
