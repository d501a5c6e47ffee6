// The keys and the pointer of a ReorderList.
#include "widgets/reorder_list.h"

#include <limits>

namespace {

// After a key the pointer rests this far above the bottom of the focused card.
constexpr int POINTER_REST = 10;

} // namespace

EFI_STATUS ReorderList::HandleAction(ActionRecord& action) {
    ItemClicked = false;
    SecondClicked = false;
    if (Cards.empty()) {
        return NOT_HANDLED;
    }
    if (OfferToArrows(action)) {
        return EFI_SUCCESS;
    }
    bool handled = OfferToSecondButtons(action);
    if (action.IsPointer()) {
        if (std::exchange(PointerWarped, false)) {
            return NOT_HANDLED;
        }
        handled |= HandleMouse(action);
    } else if (action.IsKey() && HandleKey(action.Code())) {
        WarpPointer();
        handled = true;
    }
    return handled ? EFI_SUCCESS : NOT_HANDLED;
}

bool ReorderList::OfferToArrows(ActionRecord& action) {
    return HasArrows && ((FirstOrder != 1 && Handled(UpArrow.HandleAction(action))) ||
                         (LastVisible() != Count() && Handled(DownArrow.HandleAction(action))));
}

bool ReorderList::OfferToSecondButtons(ActionRecord& action) const {
    bool handled = false;
    for (int index = 0; SecondButtonsActive() && index < Count(); ++index) {
        handled |= IsVisible(index) && Handled(Card(index).SecondButton->HandleAction(action));
    }
    return handled;
}

bool ReorderList::HandleKey(ActionCode code) {
    const int order = Card(FocusedIndex).Order;
    switch (code) {
    case ACTION_UP:
        return FocusOrder(order - 1);
    case ACTION_DOWN:
        return order < NavigableCount && FocusOrder(order + 1);
    case ACTION_INCREASE:
        return SwapFocusedWith(order - 1);
    case ACTION_DECREASE:
        // The last place is the owner's.
        return order < Count() - 1 && SwapFocusedWith(order + 1);
    case ACTION_SELECT:
        if (IsCardHeld()) {
            return false;
        }
        Choose(FocusedIndex);
        return true;
    case ACTION_ABORT:
        if (!IsCardHeld()) {
            return false;
        }
        Release();
        return true;
    default:
        return false;
    }
}

bool ReorderList::FocusOrder(int order) {
    const std::optional<int> index = IndexOfOrder(order);
    if (index) {
        Release();
        FocusedIndex = *index;
        ScrollToItem(FocusedIndex);
    }
    return index.has_value();
}

bool ReorderList::SwapFocusedWith(int order) {
    const std::optional<int> other = IndexOfOrder(order);
    if (other) {
        Release();
        std::swap(Card(*other).Order, Card(FocusedIndex).Order);
        ScrollToItem(FocusedIndex);
    }
    return other.has_value();
}

// Otherwise the least touch of the mouse would give the focus back to the card under it.
void ReorderList::WarpPointer() {
    const Rect card = Card(FocusedIndex).Bounds();
    PointerWarped = true;
    MovePointerTo({card.X + 3 * (card.Width / 4), card.Bottom() - POINTER_REST});
}

bool ReorderList::Choose(int index) {
    const bool choosable = Card(index).Choosable;
    if (choosable) {
        OnCardChosen(index);
    }
    return choosable;
}

void ReorderList::Release() {
    GrabOffset = 0;
    DragCount = 0;
    PlaceAll();
}

std::optional<int> ReorderList::CardUnder(const ActionRecord& action) const {
    for (int index = 0; index < Count(); ++index) {
        if (IsVisible(index) && action.IsPointerIn(Card(index).Bounds())) {
            return index;
        }
    }
    return std::nullopt;
}

bool ReorderList::HandleMouse(ActionRecord& action) {
    const ActionCode code = action.Code();
    if (code == ACTION_DRAG) {
        return HandleDrag(action);
    }
    DragCount = 0;
    if (IsCardHeld()) {
        if (code == ACTION_POINTER_EVENT_9) {
            DragHeldCard(action.Pointer.Position.Y);
        }
        Release();
        if (code == ACTION_CLICK) {
            Choose(FocusedIndex);
        }
        return true;
    }
    const std::optional<int> index = CardUnder(action);
    if (!index) {
        return false;
    }
    const bool focusMoved = std::exchange(FocusedIndex, *index) != *index;
    return (code == ACTION_CLICK && Choose(*index)) || focusMoved;
}

bool ReorderList::HandleDrag(const ActionRecord& action) {
    bool follows = action.Pointer.Moved;
    if (!IsCardHeld()) {
        const std::optional<int> index = CardUnder(action);
        if (!index) {
            return false;
        }
        FocusedIndex = *index;
        const ReorderCard& card = Card(*index);
        GrabOffset = card.Pinned ? 0 : action.Pointer.Position.Y - card.Bounds().Y;
        follows &= IsCardHeld() && !(SecondButtonsActive() && action.IsPointerIn(card.SecondButton->Bounds()));
    }
    DragCount = DragCount == std::numeric_limits<UINT32>::max() ? 2 : DragCount + 1;
    if (follows) {
        DragHeldCard(action.Pointer.Position.Y);
    }
    return !Card(FocusedIndex).Pinned;
}

void ReorderList::DragHeldCard(int pointerY) {
    ReorderCard& held = Card(FocusedIndex);
    const int height = held.Bounds().Height;
    const int lastRow = ListTop + HeightOfRows(std::min(Settings.VisibleRows, LastNavigable())) - 1;
    const int top = std::max(pointerY - GrabOffset, ListTop);
    MoveCard(held, top + height - 1 > lastRow ? lastRow - height : top);

    const std::optional<int> target = DragTarget();
    if (!target) {
        return;
    }
    // The cards between the two places close the gap.
    const int from = held.Order;
    const int to = Card(*target).Order;
    for (const auto& card : Cards) {
        if (card->Order >= std::min(from, to) && card->Order <= std::max(from, to)) {
            card->Order += to > from ? -1 : 1;
        }
    }
    held.Order = to;
    PlaceAll();
}

// The card whose place the held one takes.
std::optional<int> ReorderList::DragTarget() const {
    const ReorderCard& held = Card(FocusedIndex);
    const int depth = Settings.Card.Height / std::max(Settings.DragDivisor, 1);
    const auto inBand = [this](int edge, int start) { return edge >= start && edge <= start + RowPitch(); };

    for (int order = held.Order + 1; order <= LastVisible(); ++order) {
        const std::optional<int> index = IndexOfOrder(order);
        if (index && inBand(held.Bounds().Bottom() - 1, Card(*index).Bounds().Y + depth - 1)) {
            return IsCardLocked(*index) ? std::nullopt : index;
        }
    }
    for (int order = held.Order - 1; order >= FirstOrder; --order) {
        const std::optional<int> index = IndexOfOrder(order);
        if (index && inBand(held.Bounds().Y, Card(*index).Bounds().Y - depth - Settings.RowSpacing + 1)) {
            return index;
        }
    }
    return std::nullopt;
}
