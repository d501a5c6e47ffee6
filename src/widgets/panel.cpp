#include "widgets/panel.h"

#include "art/controls.h"
#include "graphics/blur.h"
#include "graphics/compositor.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/panel_shadow.h"
#include "graphics/popup_backdrop.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"

namespace {

struct PanelColors {
    Color Tint;
    Color Inner;
    Color Title;
};
constexpr PanelColors ADVANCED_COLORS{0xB00000, 0x4A0202, 0xFFFFFF};
constexpr PanelColors EASY_MODE_COLORS{0x2E2A21, 0x120E0C, 0xFAFAFA};

constexpr UINT8 TINT_ALPHA = 0xCC;
constexpr int TINT_BLUR_INSET = 2;
constexpr int CLOSE_BUTTON_TOP = 6;
constexpr int TITLE_TOP_WITHOUT_SHADOW = 8;
// The title is centred in what the close button leaves of the width.
constexpr int CLOSE_BUTTON_ROOM = 25;

} // namespace

Rect Panel::ScreenBounds() {
    return gGraphicScreenContext != nullptr ? gGraphicScreenContext->Bounds() : Rect::Of(MINIMUM_SCREEN_SIZE);
}

Panel::Panel(DialogLook look) : TitleFont{CurrentLayout().Panel.TitleFont} {
    const PanelColors& colors = look == DialogLook::Easy ? EASY_MODE_COLORS : ADVANCED_COLORS;
    TintColor = colors.Tint;
    OutlineColor = colors.Inner;
    InnerColor = colors.Inner;
    TitleColor = colors.Title;
    PanelLayer.Callback = HideLayerOnFlush;
    CloseButton.MarkButtonClicked();
}

Size Panel::LimitToScreen(Size size) {
    // A centred panel has the same room on both sides, so the larger margin counts twice.
    const Margins& shadow = CurrentLayout().Panel.Shadow;
    const Rect screen = ScreenBounds();
    return {std::min(size.Width, screen.Width - 2 * std::max(shadow.Left, shadow.Right)),
            std::min(size.Height, screen.Height - 2 * std::max(shadow.Top, shadow.Bottom))};
}

void Panel::CenterOnScreen(Size size) {
    const Rect area = ScreenBounds().Centered(LimitToScreen(size));
    Control::SetPosition(area.Origin());
    Control::SetDimensions(area.Extent());
}

Rect Panel::AreaWithShadow() const {
    const Margins shadow = Has(PANEL_SHADOW) ? CurrentLayout().Panel.Shadow : Margins{};
    const Rect& window = Bounds();
    return Rect::FromEdges(window.X - shadow.Left, window.Y - shadow.Top, window.Right() + shadow.Right,
                           window.Bottom() + shadow.Bottom);
}

EFI_STATUS Panel::Draw() {
    if (PanelLayer.Pixels.IsEmpty()) {
        SaveBackground();
        TRY(Paint());
        AddLayer(PanelLayer);
    }
    PanelLayer.Visible = true;
    return Has(PANEL_FRAMED | PANEL_CLOSE_BUTTON) ? DrawCloseButton() : EFI_SUCCESS;
}

void Panel::SaveBackground() {
    if (Has(PANEL_POPUP) && !Popup.IsCounted()) {
        Backdrop = OpenPopupBackdrop();
        Popup.TakeRaised();
    }
    if (!Backdrop) {
        Backdrop = CopyBackgroundToLayer(AreaWithShadow());
    }
}

EFI_STATUS Panel::Paint() {
    const Rect area = AreaWithShadow();
    PixelBuffer picture = TRY(AllocatePixels(area.Extent()));
    if (Has(PANEL_FRAMED)) {
        if (gGraphicScreenContext != nullptr) {
            picture.View().Copy(gGraphicScreenContext->ShownBuffer, -area.Origin());
        }
        TRY(PaintFramed(picture, Bounds().Translated(-area.Origin())));
    } else {
        DrawRectOutline(picture, picture.Bounds(), OutlineColor);
        ScanlineFill(picture, picture.Bounds(), InnerColor, OutlineColor);
    }
    PanelLayer.Position = area.Origin();
    PanelLayer.Pixels = std::move(picture);
    PanelLayer.Blend = Has(PANEL_FRAMED | PANEL_TITLE) ? BLEND_OPAQUE : BLEND_KEYED;
    return EFI_SUCCESS;
}

EFI_STATUS Panel::PaintFramed(Surface picture, Rect window) const {
    TRY(BoxBlur(picture, {3, 3}));
    if (Has(PANEL_TINT)) {
        picture.Crop(window).ForEachPixel(
            [this](Pixel& pixel) { pixel.SetRgb(BlendPixel(TintColor, pixel, TINT_ALPHA)); });
        TRY(BlurRect(picture, window.Inset(TINT_BLUR_INSET)));
    }
    if (Has(PANEL_INNER_AREA)) {
        const PanelMetrics& metrics = CurrentLayout().Panel;
        const Margins& inner = metrics.Inner;
        picture
            .Crop(Rect::FromEdges(window.X + inner.Left, window.Y + inner.Top + metrics.TitleBand,
                                  window.Right() - inner.Right, window.Bottom() - inner.Bottom))
            .Fill(InnerColor.WithAlpha(0xFF));
    }
    if (Has(PANEL_SHADOW)) {
        DrawPanelShadowOutline(picture);
        ShadePanelEdges(picture);
    }
    return Has(PANEL_TITLE) ? PaintTitle(picture) : EFI_SUCCESS;
}

EFI_STATUS Panel::PaintTitle(Surface picture) const {
    const PanelMetrics& metrics = CurrentLayout().Panel;
    const int corner = Has(PANEL_CLOSE_BUTTON) ? CachedImage(ART_CLOSE_BUTTON).Width() + metrics.CloseButtonMargin : 0;
    const int room = Bounds().Width - std::max(2 * corner - CLOSE_BUTTON_ROOM, 0);
    const TextBitmap title = TRY(RenderText(CutWithEllipsis(Title, TitleFont, room), TitleFont, TitleColor));
    const int top = Has(PANEL_SHADOW)
                        ? metrics.Shadow.Top + (metrics.Inner.Top + metrics.TitleBand - title.Height()) / 2
                        : TITLE_TOP_WITHOUT_SHADOW;
    BlendLayerInto(picture, title.Pixels, {(picture.Width() - title.Width() - CLOSE_BUTTON_ROOM) / 2, top},
                   BLEND_PER_PIXEL);
    return EFI_SUCCESS;
}

EFI_STATUS Panel::DrawCloseButton() {
    if (CloseButton.Bounds().IsEmpty()) {
        CloseButton.SetFaces({ART_CLOSE_BUTTON, ART_CLOSE_BUTTON_HOVER});
    }
    const Point corner{Bounds().Right() - CurrentLayout().Panel.CloseButtonMargin - CloseButton.Bounds().Width,
                       Bounds().Y + CLOSE_BUTTON_TOP};
    CloseButton.SetPosition(Has(PANEL_CLOSE_BUTTON_PLACED) ? CloseButtonPosition : corner);
    return CloseButton.Draw();
}

EFI_STATUS Panel::HandleAction(ActionRecord& action) {
    if (!Has(PANEL_CLOSE_BUTTON)) {
        return NOT_HANDLED;
    }
    const EFI_STATUS status = CloseButton.HandleAction(action);
    return CloseButton.Clicked ? CLOSE_LOOP : status;
}

void Panel::Close() {
    if (Backdrop) {
        AddOneShotLayer(std::move(Backdrop));
        ComposeAndFlush();
    }
    Popup.Release();
    PanelLayer.Unlink();
    PanelLayer.Pixels = {};
}
