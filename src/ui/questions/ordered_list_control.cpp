#include "ui/questions/ordered_list_control.h"

#include "forms/ifr_accessors.h"
#include "forms/order_edit.h"
#include "forms/question_value.h"
#include "uefi/byte_reader.h"
#include "ui/question_events.h"
#include "ui/questions/question_change.h"

UINT32 OrderedListControl::ElementSize() const {
    return IsOrderVariable(ControlInfo.VariableIndex) ? sizeof(UINT16) : GetOrderedListElementSize(ControlInfo);
}

void OrderedListControl::SyncValue() {
    std::vector<UINT8> value(GetStorageWidth(ControlInfo));
    if (IsError(GetQuestionValue(ControlInfo.VariableIndex, GetQuestionOffset(ControlInfo), value))) {
        return;
    }
    const UINT32 size = ElementSize();
    ByteReader reader{value};
    for (auto place = Options.begin(); const auto element = reader.Unsigned(size);) {
        if (const auto item = std::ranges::find(place, Options.end(), *element, &QuestionOption::Value);
            item != Options.end()) {
            std::iter_swap(place++, item);
        }
    }
}

EFI_STATUS OrderedListControl::Activate(ActionCode code) {
    // Unlike a choice, it opens only on Enter or the pointer's select event; a plain click just focuses it.
    if (code != ACTION_SELECT) {
        return NOT_HANDLED;
    }
    OpenList();
    if (List) {
        ListItems();
    }
    return EFI_SUCCESS;
}

void OrderedListControl::ListItems() {
    std::vector<PopupListRow> rows;
    rows.reserve(Options.size());
    for (UINTN index = 0; index < Options.size(); ++index) {
        rows.push_back({OptionText(index), static_cast<int>(index)});
    }
    List->SetRows(std::move(rows));
    List->Select(static_cast<int>(SelectedItem));
}

EFI_STATUS OrderedListControl::HandleListAction(ActionRecord& action) {
    const EFI_STATUS status = List->HandleAction(action);
    SelectedItem = List->SelectedIndex();
    const ActionCode code = action.Code();
    if (code != ACTION_INCREASE && code != ACTION_DECREASE) {
        return status;
    }
    MoveItem(code == ACTION_INCREASE);
    return EFI_SUCCESS;
}

void OrderedListControl::MoveItem(bool up) {
    if (up ? SelectedItem == 0 : SelectedItem + 1 >= Options.size()) {
        return;
    }
    const UINTN from = std::exchange(SelectedItem, up ? SelectedItem - 1 : SelectedItem + 1);
    std::swap(Options[from], Options[SelectedItem]);
    ListItems();
}

void OrderedListControl::OnListClosed(std::optional<UINTN> /*chosen*/) {
    const UINT32 size = ElementSize();
    std::vector<UINT8> value;
    for (const QuestionOption& item : Options) {
        value.append_range(BytesOf(item.Value).first(size));
    }
    // In a boot order, padding would read as option 0.
    if (!IsOrderVariable(ControlInfo.VariableIndex)) {
        value.resize(GetStorageWidth(ControlInfo));
    }
    Ignore(ChangeQuestion(ControlInfo, [&] { OnQuestionValueChanged(ControlInfo, Bytes{value}); }));
}
