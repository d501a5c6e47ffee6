// A column of cards that the user puts in order with '+' and '-' or by dragging. A card keeps its index for good; its
// place is its Order. The owner derives from the list, gives it its area and arrows, and then calls CreateCards.
#pragma once

#include "widgets/reorder_card.h"

struct ReorderListSettings {
    Size Card;
    int VisibleRows = 4;
    int RowSpacing = 5;
    // A dragged card takes the place of another when its edge is 1 / DragDivisor of a card's height into it.
    int DragDivisor = 5;
    CardTextLayout Text;
    Color NormalText = 0;
    Color FocusedText = 0;
    // Keeps room for the arrows although all cards fit.
    bool AlwaysArrows = false;
    // With it every card has a small button there.
    std::optional<Point> SecondButtonOffset;
    bool SecondButtonsTakeInput = true;
};

struct ReorderArrowImages {
    Artwork Up;
    Artwork UpHover;
    Artwork Down;
    Artwork DownHover;
    // The room kept above and below the rows.
    int Height = 0;
};

class ReorderList : public Control {
public:
    explicit ReorderList(const ReorderListSettings& settings);

    // Repaints every visible card, so the owner may then paint on their layers.
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override { return SetFocusIfSelectable(focus); }
    // Does nothing unless the top changes. Once there are cards, only the arrows follow.
    void SetPosition(Point position) override;

    void SetArrowImages(const ReorderArrowImages& images);
    // One card for each text, in that order and all navigable, with copies of the two faces. On failure there are none.
    EFI_STATUS CreateCards(std::span<const String> texts, ConstSurface normalFace, ConstSurface focusedFace);

    int Count() const { return static_cast<int>(Cards.size()); }
    ReorderCard& Card(int index) const { return *Cards[index]; }
    std::optional<int> IndexOfOrder(int order) const;
    // By the pointer. Only the focused card can be.
    bool IsHeld(int index) const { return IsCardHeld() && index == FocusedIndex; }

    // The orders in the window.
    int FirstVisible() const { return FirstOrder; }
    int LastVisible() const;
    bool IsVisible(int index) const { return Card(index).Order >= FirstOrder && Card(index).Order <= LastVisible(); }
    void ScrollTo(int firstOrder);
    void ScrollToItem(int index);
    // Moves the cards to the rows of their orders, all but one that is held.
    void PlaceAll();
    // Lets go of a card that is held. It keeps the order that it has reached.
    void Release();
    // Puts the pointer on the focused card, as after every key.
    void WarpPointer();

    // For the owner to run its two steps below. The first also places the cards.

    // The last order that is shown, and that Down and dragging reach.
    int NavigableCount = 0;
    // Always that of a card.
    int FocusedIndex = 0;
    // Both are cleared by every HandleAction.
    bool ItemClicked = false;
    bool SecondClicked = false;
    // Drag events over cards since the last other pointer event: 1 at the grab, and never 1 again during that drag.
    UINT32 DragCount = 0;

protected:
    // Once for each new card, before it is placed: for its order, its flags, and icons on its faces.
    virtual void SetUpCard(int /*index*/) {}
    // Gives a new second button its faces.
    virtual void SetUpSecondButton(int /*index*/, Button& /*button*/) {}
    // Fills the card's OwnLayer, by default with its current face. It may hide the layer.
    virtual void PaintCardBackground(int index);
    // A locked card does not give way to one that is dragged down onto it.
    virtual bool IsCardLocked(int /*index*/) const { return false; }
    // At Enter or a click on a card that is Choosable.
    virtual void OnCardChosen(int /*index*/) { ItemClicked = true; }

    const ReorderListSettings Settings;

private:
    int RowPitch() const { return Settings.Card.Height + Settings.RowSpacing; }
    int HeightOfRows(int rows) const { return rows * RowPitch() - Settings.RowSpacing; }
    int LastNavigable() const { return std::min(NavigableCount, Count()); }
    bool IsCardHeld() const { return GrabOffset != 0; }
    bool SecondButtonsActive() const { return Settings.SecondButtonOffset && Settings.SecondButtonsTakeInput; }
    EFI_STATUS CreateCard(StringView text, ConstSurface normalFace, ConstSurface focusedFace);
    void PlaceArrows();
    void MoveCard(ReorderCard& card, int top) const;

    EFI_STATUS DrawCard(int index);
    void PaintSecondButton(int index) const;

    // reorder_list_input.cpp
    bool OfferToArrows(ActionRecord& action);
    bool OfferToSecondButtons(ActionRecord& action) const;
    bool HandleKey(ActionCode code);
    bool FocusOrder(int order);
    bool SwapFocusedWith(int order);
    bool Choose(int index);
    bool HandleMouse(ActionRecord& action);
    std::optional<int> CardUnder(const ActionRecord& action) const;
    bool HandleDrag(const ActionRecord& action);
    void DragHeldCard(int pointerY);
    std::optional<int> DragTarget() const;

    std::vector<std::unique_ptr<ReorderCard>> Cards;
    int FirstOrder = 1;
    int ListTop = 0;
    // From the top of the held card to the pointer; 0 while none is held.
    int GrabOffset = 0;
    bool HasArrows = false;
    int ArrowHeight = 0;
    Button UpArrow;
    Button DownArrow;
    // The list has moved the pointer itself, so the next reading is not the user's.
    bool PointerWarped = false;
};
