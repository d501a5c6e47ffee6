#include "widgets/balloon_label.h"

#include "art/balloon.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/popup_backdrop.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"
#include "widgets/overlay_layer.h"

namespace {

Result<LayerPtr> CreateStrip(const BalloonLabel::Look& look) {
    const ImageRecord& left = CachedImage(ART_BALLOON_LEFT);
    const ImageRecord& middle = CachedImage(ART_BALLOON_MIDDLE);
    const ImageRecord& right = CachedImage(ART_BALLOON_RIGHT);
    const int ends = left.Width() + right.Width();
    const int text = StringPixelWidth(look.Text, look.Font) + look.Font.Width;
    const int minimum = CurrentLayout().Balloon.MinimumWidth;
    const int width = minimum > text ? minimum : ends + text;

    LayerPtr layer = TRY(CreateOverlayLayer(Rect::At(look.Position, {width, left.Height()}), BlendModeOf(left)));
    const Surface strip = layer->Pixels;
    strip.Copy(left.Pixels);
    strip.Copy(right.Pixels, {width - right.Width() - 1, 0});
    const int tiles = middle.IsEmpty() ? 0 : (width - ends) / middle.Width();
    for (int tile = 0; tile < tiles; ++tile) {
        strip.Copy(middle.Pixels, {left.Width() + tile * middle.Width(), 0});
    }
    return layer;
}

EFI_STATUS PaintText(Surface strip, const BalloonLabel::Look& look) {
    const LayoutMetrics& layout = CurrentLayout();
    const int drop = layout.IsWide() ? 2 : 1;
    const TextBitmap text = TRY(RenderText(look.Text, look.Font, look.TextColor));
    const Point position{(strip.Width() - text.Width()) / 2, (layout.Balloon.Height - text.Height()) / 2 + drop};
    if (look.Shadow) {
        const TextBitmap shadow = TRY(RenderText(look.Text, look.Font, *look.Shadow, TextTrace::Off));
        BlendLayerInto(strip, shadow.Pixels, position + Point{-1, drop}, BLEND_PER_PIXEL);
    }
    BlendLayerInto(strip, text.Pixels, position, BLEND_PER_PIXEL);
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS BalloonLabel::Draw(const Look& look) {
    if (!Picture) {
        LayerPtr strip = TRY(CreateStrip(look));
        TRY(PaintText(strip->Pixels, look));
        SavedBackground = CopyBackgroundToLayer(strip->Area());
        Picture = std::move(strip);
    }
    Picture->Visible = true;
    RaiseLayer(*Picture);
    return EFI_SUCCESS;
}

void BalloonLabel::Remove() {
    Picture.reset();
    AddOneShotLayer(std::move(SavedBackground));
}
