#include "easymode/help_balloon.h"

#include "art/easy.h"
#include "easymode/easy_layout.h"
#include "easymode/tile_painting.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"

namespace {

constexpr int MAX_TEXT_WIDTH = 400;
constexpr Color BODY_COLOR = 0xFF585449;
constexpr Color TEXT_COLOR = 0xF5F5F5;
constexpr BlendMode BALLOON_BLEND{.PerPixelAlpha = true, .UseColorKey = false, .UseLayerAlpha = true, .Alpha = 229};

} // namespace

Point PlaceHelpBalloon(Size balloon, Rect tile, Size screen) {
    const int centred = tile.Centered(balloon).X;
    const int left = centred + balloon.Width > screen.Width ? screen.Width - balloon.Width - 1 : centred;
    const bool fitsBelow = tile.Bottom() + balloon.Height <= screen.Height;
    return {std::max(left, 0), fitsBelow ? tile.Bottom() : tile.Y - balloon.Height};
}

HelpBalloon::HelpBalloon() {
    Background.Blend = BLEND_OPAQUE;
    Background.Callback = HideLayerOnFlush;
    AddLayer(Background);
}

void HelpBalloon::Wipe() {
    if (const Rect area = std::exchange(ShownArea, {}); !area.IsEmpty()) {
        const ConstSurface page = gGraphicScreenContext->BackgroundLayer->Pixels;
        Background.Pixels = PixelBuffer::CopyOf(page.Crop(area)).value_or(PixelBuffer{});
        Background.Position = area.Origin();
        Background.Visible = true;
    }
}

EFI_STATUS HelpBalloon::Draw(Rect tile, StringView text) {
    const FontSize font = GetEasyModeLayout().BalloonFont;
    const ImageRecord& arrow = CachedImage(ART_BALLOON_ARROW);
    const std::vector<String> lines = WordWrap(text, font, MAX_TEXT_WIDTH);
    const Rect body{0, arrow.Height(), std::min(StringPixelWidth(text, font), MAX_TEXT_WIDTH) + 2 * font.Width,
                    font.Height * (static_cast<int>(lines.size()) + 1)};
    const Size size{body.Width, body.Bottom()};
    const Rect area = Rect::At(PlaceHelpBalloon(size, tile, gGraphicScreenContext->ScreenSize), size);

    PixelBuffer shape = TRY(AllocatePixels(size, 0));
    shape.View().Crop(body).Fill(BODY_COLOR);
    shape.View().Copy(arrow.Pixels, {(size.Width - arrow.Width()) / 2, 0});
    AddOneShotLayer(TRY(CreateLayer(area.Origin(), std::move(shape), BALLOON_BLEND)));
    ShownArea = area;

    // The text has layers of its own, for it is not translucent.
    Rect lineBox = Rect::At(area.Origin() + Point{font.Width, body.Y + font.Height / 2}, {MAX_TEXT_WIDTH, font.Height});
    for (const String& line : lines) {
        TextBitmap bitmap = TRY(RenderText(line, font, TEXT_COLOR));
        const Point at = PlaceText(lineBox, bitmap, font, TEXT_LEFT);
        AddOneShotLayer(TRY(CreateLayer(at, std::move(bitmap.Pixels), BLEND_PER_PIXEL)));
        lineBox.Y += font.Height;
    }
    return EFI_SUCCESS;
}
