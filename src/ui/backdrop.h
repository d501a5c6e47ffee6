// A part of the screen's background, with or without a picture on it. Drawing it wipes what was drawn there before.
#pragma once

#include "graphics/artwork.h"
#include "graphics/layer.h"

class Backdrop {
public:
    // The picture starts at the corner of the area, and enlarges it if need be.
    explicit Backdrop(Rect area, const Artwork* picture = nullptr) : Area{area}, Picture{picture} {}

    void Draw();
    // Only the part of it in the area, for one flush.
    EFI_STATUS DrawPart(Rect area);
    // Frees the picture while something else fills the screen; the next Draw paints it again.
    void Release();
    // Into a picture of the whole screen. Nothing before the first Draw.
    void PaintInto(Surface screen) const { screen.Copy(Painted.Pixels, Painted.Position); }

private:
    EFI_STATUS Paint();

    Rect Area;
    const Artwork* Picture;
    Layer Painted;
};

// The same without a picture, for one flush.
EFI_STATUS WipeToBackground(Rect area);
