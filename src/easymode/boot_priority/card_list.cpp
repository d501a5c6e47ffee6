#include "easymode/boot_priority/card_list.h"

#include "art/boot_priority.h"
#include "easymode/tile_painting.h"
#include "graphics/image_files.h"

namespace {

constexpr Color NORMAL_TEXT = 0xA9A9A9;
constexpr Color FOCUSED_TEXT = 0xFAFAFA;

ReorderListSettings SettingsFor(CardRole role, Size room, int count) {
    const BootPriorityLayout& layout = GetBootPriorityLayout();
    const int pitch = layout.CardHeight + layout.CardGap;
    const int plainRows = (room.Height + layout.CardGap) / pitch;
    const bool hasArrows = role == CardRole::Choices || count > plainRows;
    return {
        .Card = {room.Width, layout.CardHeight},
        .VisibleRows = hasArrows ? (room.Height - 2 * layout.ArrowHeight - layout.CardGap) / pitch : plainRows,
        .RowSpacing = layout.CardGap,
        .DragDivisor = 2,
        .Text = {.Origin = {layout.Border + 2 * layout.IconGap + layout.Icon.Width, layout.Border},
                 .RightMargin = layout.Border + CachedImage(ART_CARD_MARKER).Width(),
                 .BottomMargin = layout.Border,
                 .MaxLines = 2,
                 .CappedGap = layout.LineGap,
                 .NormalFont = layout.NormalFont,
                 .FocusedFont = layout.FocusedFont},
        .NormalText = NORMAL_TEXT,
        .FocusedText = FOCUSED_TEXT,
        .AlwaysArrows = hasArrows,
    };
}

} // namespace

Result<std::unique_ptr<CardList>> CardList::Create(CardRole role, Rect area, std::span<const CardContent> cards) {
    auto list = TRY(TryMake<CardList>(role, SettingsFor(role, area.Extent(), static_cast<int>(cards.size()))));
    list->SetArea(area);
    list->SetArrowImages(
        {ART_CARDS_UP, ART_CARDS_UP_HOVER, ART_CARDS_DOWN, ART_CARDS_DOWN_HOVER, GetBootPriorityLayout().ArrowHeight});
    TRY(list->Fill(cards));
    return list;
}

EFI_STATUS CardList::Fill(std::span<const CardContent> cards) {
    std::vector<String> texts;
    for (const CardContent& card : cards) {
        texts.push_back(card.Text);
        Kinds.push_back(card.Kind);
    }
    const PixelBuffer normal = TRY(MakeCardBackground(Settings.Card, ButtonFace::Normal));
    const PixelBuffer focused = TRY(MakeCardBackground(Settings.Card, ButtonFace::Focus));
    return CreateCards(texts, normal, focused);
}

void CardList::SetUpCard(int index) {
    ReorderCard& card = Card(index);
    card.Pinned = Role == CardRole::Choices || IsDivider(index);
    card.Choosable = Role != CardRole::Devices || IsDivider(index);
    card.OwnLayer().Blend = BLEND_OPAQUE;
    for (const ButtonFace face : TILE_FACES) {
        PaintCardIcon(card.Face(face), KindOf(index), face);
        if (Role == CardRole::Devices) {
            PaintCardMarker(card.Face(face), face);
        }
    }
}

EFI_STATUS CardList::DrawOver(const Layer& tile) {
    Tile = &tile;
    const EFI_STATUS status = Draw();
    Tile = nullptr;
    return status;
}

void CardList::PaintCardBackground(int index) {
    ReorderCard& card = Card(index);
    Layer& layer = card.OwnLayer();
    if (IsHeld(index)) {
        // The lift effect shows it.
        layer.Visible = false;
        return;
    }
    layer.Pixels.View().Copy(Tile->Pixels, Tile->Position - layer.Position);
    BlendLayerInto(layer.Pixels, card.CurrentFace(), {}, CARD_BLEND);
    if (Role == CardRole::Options && !IsDivider(index)) {
        PaintCardMarker(layer.Pixels, card.Is(BUTTON_HOVER) ? ButtonFace::Focus : ButtonFace::Normal);
    }
}

void CardList::SetTexts(std::span<const CardContent> cards) const {
    for (int index = 0; index < Count(); ++index) {
        if (Card(index).Text() != cards[index].Text) {
            Card(index).SetCardText(cards[index].Text);
        }
    }
}

void CardList::TakeOrders(const PriorityOrder& order) {
    Release();
    for (int index = 0; index < Count(); ++index) {
        Card(index).Order = order.PositionOf(index);
    }
    NavigableCount = order.LastSelectable();
    ScrollTo(FirstVisible());
    if (!IsVisible(FocusedIndex)) {
        FocusedIndex = IndexOfOrder(FirstVisible()).value_or(0);
    }
}

void CardList::GiveOrders(PriorityOrder& order) {
    std::vector<int> positions;
    positions.reserve(Count());
    for (int index = 0; index < Count(); ++index) {
        positions.push_back(Card(index).Order);
    }
    order.SetPositions(std::move(positions));
    // '-' can take a card past the last one that is shown, and the focus must not go out of sight with it.
    if (Card(FocusedIndex).Order > NavigableCount) {
        NavigableCount = Card(FocusedIndex).Order;
        ScrollToItem(FocusedIndex);
    }
}
