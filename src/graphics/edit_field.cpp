#include "graphics/edit_field.h"

#include "art/graphics.h"
#include "graphics/console_colors.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/primitives.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"

namespace {

constexpr Color BLACK = 0x000000;
constexpr Color PAPER = 0xE6E6E6;
constexpr Color TYPED_TEXT = 0xC8C8C8;
constexpr Color ACTIVE_OUTLINE = 0xFF3838;
constexpr Color PLAIN_CARET = 0x070603;
constexpr Color TYPING_CARET = 0xFF0000;
constexpr Color SELECTION_CARET = 0xFFFFFF;

// What the caret has to know of the painted field.
struct CaretStyle {
    int TextX;
    int OffsetY;
    Color Ink;
};

TextTrace TraceOf(const EditField& field) {
    return field.Masked ? TextTrace::Off : TextTrace::On;
}

int TextTop(Surface picture, const EditField& field, const TextBitmap& text) {
    return (picture.Height() - field.Font.LinePitch()) / 2 + field.Font.Height - text.Ascent;
}

Color FramedTextColor(const EditField& field) {
    if (field.ColorIndex != 0) {
        return field.Editing ? ConsoleColor(field.ColorIndex) : LegibleConsoleColor(field.ColorIndex);
    }
    return field.Editing ? TYPED_TEXT : PAPER;
}

Result<CaretStyle> PaintFramedField(Surface picture, const EditField& field) {
    const EditFieldMetrics& metrics = CurrentLayout().EditField;
    if (field.Text.empty()) {
        return CaretStyle{metrics.TextX, metrics.TextOffsetY, TYPING_CARET};
    }
    const auto text = TRY(RenderText(field.Text, field.Font, FramedTextColor(field), TraceOf(field)));
    const int x = field.Editing && !field.Active ? (picture.Width() - text.Width()) / 2 : metrics.TextX;
    if (!field.Editing) {
        const int padding = metrics.HighlightPadding;
        const int top = (picture.Height() - text.Height()) / 2 + metrics.TextOffsetY - 2;
        FillRect(picture, {x - padding, top, text.Width() + 2 * padding, text.Height() + 2 * padding}, HIGHLIGHT_COLOR);
    }
    BlitRectToSurface(picture, text.Pixels, {x, TextTop(picture, field, text) + metrics.TextOffsetY}, true);
    return CaretStyle{x, metrics.TextOffsetY, field.Editing ? TYPING_CARET : SELECTION_CARET};
}

Result<CaretStyle> PaintPlainField(Surface picture, const EditField& field) {
    const EditFieldMetrics& metrics = CurrentLayout().EditField;
    picture.FillRgb(PAPER);
    DrawRectOutline(picture, picture.Bounds(), BLACK);
    if (field.Active) {
        DrawRectOutline(picture, picture.Bounds().Inset(1), ACTIVE_OUTLINE);
    }
    if (field.Text.empty()) {
        return CaretStyle{metrics.TextX, 0, PLAIN_CARET};
    }
    const auto text = TRY(TextToBitmap(field.Text, field.Font, field.Editing ? PAPER : HIGHLIGHT_COLOR,
                                       field.Editing ? BLACK : PAPER, TraceOf(field)));
    picture.Copy(text.Pixels, {metrics.PlainTextX, TextTop(picture, field, text)});
    return CaretStyle{metrics.PlainTextX, 0, PLAIN_CARET};
}

Result<LayerPtr> CreateFieldLayer(const EditField& field) {
    if (field.UseImage) {
        if (const ImageRecord& frame = CachedImage(ART_EDIT_FIELD); !frame.IsEmpty()) {
            return CreateLayer(field.Area.Origin(), TRY(PixelBuffer::CopyOf(frame.Pixels)), BlendModeOf(frame));
        }
    }
    // Black keeps the light text of a framed field readable when its picture is missing.
    return CreateLayer(field.Area.Origin(), TRY(AllocatePixels(field.Area.Extent(), BLACK)), BLEND_KEYED);
}

// Whether the pixels cover what lies below them, so that they can be drawn again without it.
bool IsSolid(ConstSurface pixels, const BlendMode& blend) {
    bool solid = true;
    pixels.ForEachPixel([&](const Pixel& pixel) {
        solid = solid && (!blend.PerPixelAlpha || pixel.Alpha() == 0xFF) &&
                (blend.PerPixelAlpha || !blend.UseColorKey || ColorsDiffer(pixel, blend.ColorKey));
    });
    return solid && !blend.UseLayerAlpha && !blend.SmoothEdges;
}

// The caret's pixels, taken before it is drawn into the picture.
std::optional<FieldCaret> CaretOf(const Layer& layer, Rect place, Color ink) {
    const ConstSurface under = layer.Pixels.View().Crop(place);
    if (under.Extent() != place.Extent() || !IsSolid(under, layer.Blend)) {
        return std::nullopt;
    }
    auto hidden = PixelBuffer::CopyOf(under);
    auto shown = PixelBuffer::CopyOf(under);
    if (!hidden || !shown) {
        return std::nullopt;
    }
    DrawVLine(*shown, {}, place.Height, ink);
    if (!IsSolid(*shown, layer.Blend)) {
        return std::nullopt;
    }
    return FieldCaret{layer.Position + place.Origin(), std::move(*shown), std::move(*hidden)};
}

} // namespace

EFI_STATUS FieldCaret::Draw(bool shown) const {
    const PixelBuffer& pixels = shown ? Shown : Hidden;
    AddOneShotLayer(TRY(CreateLayer(Position, TRY(PixelBuffer::CopyOf(pixels)), BLEND_OPAQUE)));
    return EFI_SUCCESS;
}

EFI_STATUS DrawEditField(const EditField& field, std::optional<FieldCaret>* caret) {
    auto layer = TRY(CreateFieldLayer(field));
    const Surface picture = layer->Pixels;
    const CaretStyle style = TRY(field.UseImage ? PaintFramedField(picture, field) : PaintPlainField(picture, field));
    const int length = field.Font.Height - 2;
    const int x = style.TextX + GlyphOffset(field.Text, field.Font, field.CaretIndex);
    const Rect place{x, (picture.Height() - length) / 2 + style.OffsetY, 1, length};
    if (caret != nullptr) {
        *caret = CaretOf(*layer, place, style.Ink);
    }
    if (field.ShowCaret) {
        DrawVLine(picture, place.Origin(), length, style.Ink);
    }
    AddOneShotLayer(std::move(layer));
    return EFI_SUCCESS;
}
