// A picture that lasts as long as its owner, and shows in those drawing passes in which the owner asks for it.
#pragma once

#include "graphics/artwork.h"
#include "graphics/layer.h"

class Sprite : public Layer {
public:
    Sprite() { Callback = HideLayerOnFlush; }

    // A picture that is missing leaves the sprite empty; only the want of memory is an error.
    EFI_STATUS Load(const Artwork& picture, Point position = {});
    // An opaque copy of a part of a picture that starts at the screen's corner.
    EFI_STATUS CutFrom(ConstSurface picture, Rect area);
    // A copy of another's picture, at its place.
    EFI_STATUS CopyOf(const Layer& other);
    // Blends the other's pixels into its own, where the two meet on the screen, as the compositor would.
    void Stamp(const Layer& above);

    void CenterOn(Point center);
    // Keeps the shape, which is in the alpha.
    void Recolor(Color color);
    // On top of all that has been shown before.
    void Show();

private:
    std::optional<Color> Tint;
};
