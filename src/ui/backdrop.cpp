#include "ui/backdrop.h"

#include "graphics/graphic_screen_context.h"

void Backdrop::Draw() {
    if (!Painted.Pixels.IsEmpty() || !IsError(Paint())) {
        Painted.Visible = true;
        RaiseLayer(Painted);
    }
}

EFI_STATUS Backdrop::DrawPart(Rect area) {
    if (Painted.Pixels.IsEmpty()) {
        TRY(Paint());
    }
    const Rect part = area.Intersection(Painted.Area());
    if (!part.IsEmpty()) {
        const ConstSurface pixels = Painted.Pixels.View().Crop(part.Translated(-Painted.Position));
        AddOneShotLayer(TRY(CreateLayer(part.Origin(), TRY(PixelBuffer::CopyOf(pixels)), BLEND_OPAQUE)));
    }
    return EFI_SUCCESS;
}

void Backdrop::Release() {
    Painted.Unlink();
    Painted.Pixels = {};
}

EFI_STATUS Backdrop::Paint() {
    ImageRecord image;
    if (Picture != nullptr) {
        image = LoadImageByGuid(*Picture).value_or(ImageRecord{});
        Area = Area.Union(Rect::At(Area.Origin(), image.Extent()));
    }
    Painted.Pixels = TRY(AllocatePixels(Area.Extent()));
    Painted.Position = Area.Origin();
    Painted.Blend = BLEND_OPAQUE;
    Painted.Callback = HideLayerOnFlush;
    Painted.Pixels.View().Copy(gGraphicScreenContext->BackgroundLayer->Pixels, -Area.Origin());
    BlendLayerInto(Painted.Pixels, image.Pixels, {}, image.HasAlpha ? BLEND_PER_PIXEL : BLEND_OPAQUE);
    return EFI_SUCCESS;
}

EFI_STATUS WipeToBackground(Rect area) {
    const PixelBuffer& background = gGraphicScreenContext->BackgroundLayer->Pixels;
    AddOneShotLayer(TRY(CreateLayerShowing(area.Origin(), background, area, BLEND_OPAQUE)));
    return EFI_SUCCESS;
}
