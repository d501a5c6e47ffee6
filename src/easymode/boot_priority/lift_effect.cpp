#include "easymode/boot_priority/lift_effect.h"

#include "art/boot_priority.h"
#include "easymode/tile_painting.h"
#include "graphics/compositor.h"
#include "graphics/image_files.h"
#include "uefi/event.h"
#include "widgets/overlay_layer.h"

namespace {

// After each step but the last.
constexpr UINT64 STEP_PAUSES[] = {Milliseconds(35), Milliseconds(30)};

constexpr Color LIFTED_TEXT = 0xFAFAFA;
constexpr int LIFTED_MARKER_GAP = 2;

void Pause(UINT64 time) {
    if (const auto timer = CreateTimer(TimerRelative, time)) {
        EFI_EVENT event = timer->Get();
        UINTN index = 0;
        Ignore(gBS->WaitForEvent(1, &event, &index));
    }
}

void PaintRepeated(Surface strip, const ImageRecord& piece) {
    for (int y = 0; !piece.IsEmpty() && y < strip.Height(); y += piece.Height()) {
        for (int x = 0; x < strip.Width(); x += piece.Width()) {
            PaintImage(strip, piece, {x, y});
        }
    }
}

// Along the bottom and the right of a card in the top left corner of the picture.
void PaintShadow(Surface picture, Size card) {
    const ImageRecord& start = CachedImage(ART_SHADOW_BOTTOM_LEFT);
    const ImageRecord& end = CachedImage(ART_SHADOW_TOP_RIGHT);
    PaintImage(picture, start, {0, card.Height});
    PaintRepeated(picture.Crop(Rect::FromEdges(start.Width(), card.Height, card.Width, picture.Height())),
                  CachedImage(ART_SHADOW_BOTTOM));
    PaintImage(picture, CachedImage(ART_SHADOW_BOTTOM_RIGHT), {card.Width, card.Height});
    PaintRepeated(picture.Crop(Rect::FromEdges(card.Width, end.Height(), picture.Width(), card.Height)),
                  CachedImage(ART_SHADOW_RIGHT));
    PaintImage(picture, end, {card.Width, 0});
}

// The tile, and the other cards on it.
void PaintWhatLiesUnder(Layer& picture, const CardList& list, const Layer& tile) {
    const auto copy = [&](const Layer& layer) {
        picture.Pixels.View().Copy(layer.Pixels, layer.Position - picture.Position);
    };
    copy(tile);
    for (int index = 0; index < list.Count(); ++index) {
        if (list.IsVisible(index) && !list.IsHeld(index)) {
            copy(list.Card(index).OwnLayer());
        }
    }
}

} // namespace

void LiftEffect::Draw(const CardList& list, const Layer& tile) {
    const bool wasLifted = std::exchange(Lifted, list.IsHeld(list.FocusedIndex));
    if (!Lifted) {
        return;
    }
    for (int step = 0; !wasLifted && step < STEP_COUNT - 1; ++step) {
        Ignore(DrawLiftFrame(list, tile, step));
        ComposeAndFlushInRect(tile.Area());
        Pause(STEP_PAUSES[step]);
    }
    Ignore(DrawLiftFrame(list, tile, STEP_COUNT - 1));
}

EFI_STATUS LiftEffect::Prepare(int step) {
    const BootPriorityLayout& layout = GetBootPriorityLayout();
    const Size card{layout.LiftLimit.Width - layout.LiftStep.Width * (STEP_COUNT - step),
                    layout.LiftLimit.Height - layout.LiftStep.Height * (STEP_COUNT - step)};
    Steps[step].Card = TRY(MakeCardBackground(card, ButtonFace::Focus));
    // A pixel further from the edge than on the cards in the list.
    PaintCardMarker(Steps[step].Card, ButtonFace::Focus, LIFTED_MARKER_GAP);

    const Size whole{card.Width + CachedImage(ART_SHADOW_RIGHT).Width(),
                     card.Height + CachedImage(ART_SHADOW_BOTTOM).Height()};
    Steps[step].Picture = TRY(CreateOverlayLayer(Rect::At({Area.Right() - whole.Width, Area.Y}, whole), BLEND_OPAQUE));
    return EFI_SUCCESS;
}

EFI_STATUS LiftEffect::DrawLiftFrame(const CardList& list, const Layer& tile, int step) {
    if (!Steps[step].Picture) {
        TRY(Prepare(step));
    }
    const ReorderCard& held = list.Card(list.FocusedIndex);
    Layer& picture = *Steps[step].Picture;
    picture.Position.Y = std::min(held.Bounds().Y, Area.Bottom() - picture.Pixels.Height());
    picture.Visible = true;
    RaiseLayer(picture);

    PaintWhatLiesUnder(picture, list, tile);
    BlendLayerInto(picture.Pixels, Steps[step].Card, {}, CARD_BLEND);
    PaintCardIcon(picture.Pixels, list.KindOf(list.FocusedIndex), ButtonFace::Focus);
    PaintShadow(picture.Pixels, Steps[step].Card.Extent());
    // The text grows with the card, unless a line would then run into the marker.
    const FontSize focused = GetBootPriorityLayout().FocusedFont;
    const FontSize grown{focused.Width + 1, focused.Height + 1};
    const int room = Steps[step].Card.Width() - CachedImage(ART_CARD_MARKER_FOCUS).Width() -
                     GetBootPriorityLayout().Border - LIFTED_MARKER_GAP - focused.Width / 2;
    held.PaintText(picture.Pixels, held.TextRight(grown) <= room ? grown : focused, LIFTED_TEXT);
    return EFI_SUCCESS;
}
