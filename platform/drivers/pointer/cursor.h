// The arrow on the screen. It is drawn over, and wiped with, the picture that the browser says the screen shows.
#pragma once

#include "graphics/geometry.h"
#include "protocols/mouse_pointer.h"

class Cursor {
public:
    // `screen` is the size of the overlay's buffer. The cursor starts hidden.
    void Bind(PointerOverlay& overlay, Size screen, EFI_EVENT timer);
    void Unbind() { Overlay = nullptr; }

    // These do nothing while the browser is flushing.
    void Update(Point position, bool visible);
    void Redraw() const;

private:
    bool MayDraw() const { return Overlay != nullptr && Overlay->Paused == 0; }
    Point Position() const { return {static_cast<int>(X), static_cast<int>(Y)}; }
    void SetVisible(bool visible);
    void Paint(bool withArrow) const;

    PointerOverlay* Overlay = nullptr;
    Size Screen;
    // Where the arrow is drawn, which is what the browser must know: were it to draw the arrow where the pointer has
    // moved since, nothing would wipe that one.
    UINT32 X = 0;
    UINT32 Y = 0;
    bool Visible = false;
};
