/*
 * Builds layers that last for one flush. Each maker creates a layer, gives it its pixels or a
 * picture to show, and hands it to the list of the graphic screen. If memory runs out, TRY returns
 * the error before anything is listed; a picture that is empty counts as success.
 */
#include "graphics/layer_makers.h"

#include "art/graphics.h"
#include "graphics/image_files.h"
#include "graphics/primitives.h"
#include "graphics/shape_painter.h"

namespace {

// One value for each row from the top down, with the alpha in the top byte. The number of values
// sets the height of the line.
constexpr Pixel SEPARATOR_ROWS[] = {0x309F9F9F, 0x8FCC1F16, 0x5C000000, 0x77000000};
constexpr StringView IMAGE_REFERENCE_PREFIX = u"FFSGUID:";

} // namespace

EFI_STATUS CreateShapeLayer(Rect area, const Shape& shape) {
    auto layer = TRY(CreateLayer(area));
    ShapePainterInto(layer->Pixels, shape);
    AddOneShotLayer(std::move(layer));
    return EFI_SUCCESS;
}

EFI_STATUS CreateLineLayer(Point from, Point to, Color color) {
    // The box holds both end pixels in whatever order they come: from (10, 5) to (4, 8) it starts
    // at (4, 5) and measures 7 x 4, and the line runs from (6, 0) to (0, 3) within it.
    auto layer = TRY(CreateLayer(Rect::At(from, {1, 1}).Union(Rect::At(to, {1, 1}))));
    DrawLine(layer->Pixels, from - layer->Position, to - layer->Position, color);
    AddOneShotLayer(std::move(layer));
    return EFI_SUCCESS;
}

EFI_STATUS CreateSeparatorLayer(Rect box) {
    constexpr int HEIGHT = std::size(SEPARATOR_ROWS);
    auto layer = TRY(CreateLayer(box.Centered({box.Width, HEIGHT}), BLEND_PER_PIXEL));
    for (int y = 0; y < HEIGHT; ++y) {
        std::ranges::fill(layer->Pixels.View().Row(y), SEPARATOR_ROWS[y]);
    }
    AddOneShotLayer(std::move(layer));
    return EFI_SUCCESS;
}

EFI_STATUS CreateImageLayer(Point at, const ImageRecord& image) {
    if (!image.IsEmpty()) {
        // The layer gets its own copy, so the caller's picture need not last until the flush.
        AddOneShotLayer(TRY(CreateLayer(at, TRY(PixelBuffer::CopyOf(image.Pixels)), BlendModeOf(image))));
    }
    return EFI_SUCCESS;
}

EFI_STATUS CreateCachedImageLayer(Point at, const Artwork& artwork) {
    const ImageRecord& image = CachedImage(artwork);
    if (!image.IsEmpty()) {
        AddOneShotLayer(TRY(CreateLayerShowing(at, image.Pixels, image.Pixels.Bounds(), BlendModeOf(image))));
    }
    return EFI_SUCCESS;
}

EFI_STATUS CreateThemeIconLayer(Point box, int boxHeight) {
    const int height = CachedImage(ART_THEME_ICON).Height();
    // An icon 24 high in a box of 40 starts 8 pixels down.
    return CreateCachedImageLayer({box.X, box.Y + (boxHeight - height) / 2}, ART_THEME_ICON);
}

EFI_STATUS CreateFfsImageLayer(Point at, StringView text) {
    if (!text.starts_with(IMAGE_REFERENCE_PREFIX)) {
        return EFI_UNSUPPORTED;
    }
    const auto file = ParseGuidText(text.substr(IMAGE_REFERENCE_PREFIX.size()));
    // A malformed GUID draws nothing and still succeeds, so EFI_UNSUPPORTED tells the caller only
    // that the prefix is absent.
    return file ? CreateImageLayer(at, CachedImage(*file)) : EFI_SUCCESS;
}
