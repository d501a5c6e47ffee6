// The hint that points at a tile of the top bar while it has the focus.
#pragma once

#include "graphics/layer.h"

// Centred under the tile, or above it where there is no room; always on the screen.
Point PlaceHelpBalloon(Size balloon, Rect tile, Size screen);

// It lies over several tiles and the gaps between them, so every drawing that it takes part in must draw them all.
class HelpBalloon {
public:
    // Before any tile has been drawn: what wipes the balloon has to lie under them.
    HelpBalloon();

    // Before the tiles are drawn: uncovers the background where the balloon was shown last.
    void Wipe();
    // After the tiles are drawn, so that the balloon lies over them.
    EFI_STATUS Draw(Rect tile, StringView text);

    bool IsShown() const { return !ShownArea.IsEmpty(); }

private:
    Layer Background;
    Rect ShownArea;
};
