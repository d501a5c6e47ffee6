#include "widgets/reorder_list.h"

#include "graphics/blur.h"
#include "widgets/child_button.h"

namespace {

EFI_STATUS DrawArrow(Button& arrow, bool shown) {
    if (shown) {
        return arrow.Draw();
    }
    // A lit button takes Enter, even one that cannot be seen.
    arrow.SetState(BUTTON_HOVER, false);
    return EFI_SUCCESS;
}

} // namespace

ReorderList::ReorderList(const ReorderListSettings& settings) : Settings{settings} {
    UpArrow.SetCallback([this](ActionRecord&) { ScrollTo(FirstOrder - 1); });
    DownArrow.SetCallback([this](ActionRecord&) { ScrollTo(FirstOrder + 1); });
}

void ReorderList::SetArrowImages(const ReorderArrowImages& images) {
    UpArrow.SetFaces({images.Up, images.UpHover});
    DownArrow.SetFaces({images.Down, images.DownHover});
    ArrowHeight = images.Height;
}

void ReorderList::SetPosition(Point position) {
    if (position.Y == Bounds().Y) {
        return;
    }
    Control::SetPosition(position);
    const Rect up = UpArrow.Bounds();
    UpArrow.SetPosition({up.X, position.Y});
    DownArrow.SetPosition({DownArrow.Bounds().X, position.Y + HeightOfRows(Settings.VisibleRows) + up.Height});
}

EFI_STATUS ReorderList::CreateCards(std::span<const String> texts, ConstSurface normalFace, ConstSurface focusedFace) {
    Cards.clear();
    NavigableCount = static_cast<int>(texts.size());
    FocusedIndex = 0;
    FirstOrder = 1;
    GrabOffset = 0;
    HasArrows = Settings.AlwaysArrows || NavigableCount > Settings.VisibleRows;
    const int arrowRoom = HasArrows ? ArrowHeight : 0;
    ListTop = Bounds().Y + arrowRoom + (Bounds().Height - 2 * arrowRoom - HeightOfRows(Settings.VisibleRows)) / 2;
    PlaceArrows();

    for (const String& text : texts) {
        if (const EFI_STATUS status = CreateCard(text, normalFace, focusedFace); IsError(status)) {
            Cards.clear();
            return status;
        }
    }
    for (int index = 0; index < Count(); ++index) {
        SetUpCard(index);
        if (Card(index).SecondButton) {
            SetUpSecondButton(index, *Card(index).SecondButton);
        }
    }
    PlaceAll();
    return EFI_SUCCESS;
}

EFI_STATUS ReorderList::CreateCard(StringView text, ConstSurface normalFace, ConstSurface focusedFace) {
    auto card = TRY(TryMake<ReorderCard>(Settings.Text));
    TRY(card->AllocateFaces(Settings.Card, 2));
    card->Face(ButtonFace::Normal).Copy(normalFace);
    card->Face(ButtonFace::Focus).Copy(focusedFace);
    card->OwnLayer().Blend = BLEND_KEYED;
    card->SetPosition(Bounds().Origin());
    card->SetCardText(text);
    card->Order = Count() + 1;
    if (Settings.SecondButtonOffset) {
        card->SecondButton = TRY(CreateChildButton({}, [this](ActionRecord&) { SecondClicked = true; }));
    }
    Cards.push_back(std::move(card));
    return EFI_SUCCESS;
}

void ReorderList::PlaceArrows() {
    const auto centre = [this](Button& arrow, int top, int bottom) {
        const Rect room = Rect::FromEdges(Bounds().X, top, Bounds().Right(), bottom);
        arrow.SetPosition(room.Centered(arrow.Bounds().Extent()).Origin());
    };
    centre(UpArrow, Bounds().Y, ListTop);
    centre(DownArrow, ListTop + HeightOfRows(Settings.VisibleRows), Bounds().Bottom());
}

std::optional<int> ReorderList::IndexOfOrder(int order) const {
    const auto found = std::ranges::find(Cards, order, [](const auto& card) { return card->Order; });
    return found != Cards.end() ? std::optional{static_cast<int>(found - Cards.begin())} : std::nullopt;
}

int ReorderList::LastVisible() const {
    return std::min(FirstOrder + Settings.VisibleRows - 1, LastNavigable());
}

void ReorderList::ScrollTo(int firstOrder) {
    FirstOrder = std::max(std::min(firstOrder, LastNavigable() - Settings.VisibleRows + 1), 1);
    PlaceAll();
}

void ReorderList::ScrollToItem(int index) {
    const int order = Card(index).Order;
    ScrollTo(std::min(std::max(FirstOrder, order - Settings.VisibleRows + 1), order));
}

void ReorderList::MoveCard(ReorderCard& card, int top) const {
    const Point position{card.Bounds().X, top};
    card.SetPosition(position);
    card.OwnLayer().Position = position;
    if (card.SecondButton) {
        card.SecondButton->SetPosition(position + Settings.SecondButtonOffset.value_or(Point{}));
    }
}

void ReorderList::PlaceAll() {
    for (int index = 0; index < Count(); ++index) {
        if (!IsHeld(index)) {
            MoveCard(Card(index), ListTop + (Card(index).Order - FirstOrder) * RowPitch() - 1);
        }
    }
}

EFI_STATUS ReorderList::Draw() {
    // The owner may have changed the orders or the navigable count.
    if (!IsCardHeld()) {
        ScrollTo(FirstOrder);
    }
    for (int index = 0; index < Count(); ++index) {
        Card(index).SetState(BUTTON_HOVER, HasFocus && index == FocusedIndex);
        if (IsVisible(index) && !IsHeld(index)) {
            Ignore(DrawCard(index));
        }
    }
    // Last, so that it lies on top and its painter finds the neighbours as they are now.
    if (IsCardHeld()) {
        Ignore(DrawCard(FocusedIndex));
    }
    if (HasArrows) {
        Ignore(DrawArrow(UpArrow, FirstOrder != 1));
        Ignore(DrawArrow(DownArrow, LastVisible() != LastNavigable()));
    }
    return EFI_SUCCESS;
}

EFI_STATUS ReorderList::DrawCard(int index) {
    ReorderCard& card = Card(index);
    Layer& layer = card.OwnLayer();
    if (layer.Pixels.IsEmpty()) {
        layer.Pixels = TRY(AllocatePixels(card.Bounds().Extent()));
    }
    layer.Visible = true;
    RaiseLayer(layer);
    PaintCardBackground(index);
    if (card.Is(BUTTON_BLURRED)) {
        Ignore(BoxBlur(layer.Pixels, {3, 3}));
    }
    const bool focused = card.Is(BUTTON_HOVER);
    card.PaintText(layer.Pixels, focused ? Settings.Text.FocusedFont : Settings.Text.NormalFont,
                   focused ? Settings.FocusedText : Settings.NormalText);
    if (card.SecondButton) {
        PaintSecondButton(index);
    }
    return EFI_SUCCESS;
}

void ReorderList::PaintCardBackground(int index) {
    Card(index).OwnLayer().Pixels.View().Copy(Card(index).CurrentFace());
}

void ReorderList::PaintSecondButton(int index) const {
    ReorderCard& card = Card(index);
    Button& button = *card.SecondButton;
    if (index == FocusedIndex) {
        button.SetState(BUTTON_PRESSED, true);
    } else {
        button.SetState(BUTTON_PRESSED | BUTTON_HOVER, false);
    }
    BlendLayerInto(card.OwnLayer().Pixels, button.CurrentFace(), button.Bounds().Origin() - card.Bounds().Origin(),
                   button.OwnLayer().Blend);
}
