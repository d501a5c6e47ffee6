#include "tools/rgb/sprite.h"

#include "graphics/image_files.h"

EFI_STATUS Sprite::Load(const Artwork& picture, Point position) {
    Position = position;
    auto image = LoadImageByGuid(picture);
    if (image) {
        SetImage(std::move(*image));
    }
    return image.Status() == EFI_OUT_OF_RESOURCES ? EFI_OUT_OF_RESOURCES : EFI_SUCCESS;
}

EFI_STATUS Sprite::CutFrom(ConstSurface picture, Rect area) {
    Position = area.Intersection(picture.Bounds()).Origin();
    Pixels = TRY(PixelBuffer::CopyOf(picture.Crop(area)));
    Blend = BLEND_OPAQUE;
    return EFI_SUCCESS;
}

EFI_STATUS Sprite::CopyOf(const Layer& other) {
    Pixels = TRY(PixelBuffer::CopyOf(other.Pixels));
    Position = other.Position;
    Blend = other.Blend;
    return EFI_SUCCESS;
}

void Sprite::Stamp(const Layer& above) {
    if (!above.Pixels.IsEmpty()) {
        BlendLayerInto(Pixels, above.Pixels, above.Position - Position, above.Blend);
    }
}

void Sprite::CenterOn(Point center) {
    Position = center - Pixels.Bounds().Center();
}

void Sprite::Recolor(Color color) {
    if (std::exchange(Tint, color) != color) {
        Pixels.View().FillRgb(color);
    }
}

void Sprite::Show() {
    Visible = true;
    RaiseLayer(*this);
}
