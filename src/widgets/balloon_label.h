// The name plate of a tool screen: a text on a strip of three pictures, which grows with the text.
#pragma once

#include "graphics/font_size.h"
#include "graphics/layer.h"

class BalloonLabel {
public:
    struct Look {
        // On the screen.
        Point Position;
        StringView Text;
        FontSize Font;
        Color TextColor = 0;
        std::optional<Color> Shadow;
    };

    // Shows it on top. It is painted once, with the look of the first call.
    EFI_STATUS Draw(const Look& look);
    // The next flush puts back what it covered.
    void Remove();

private:
    LayerPtr Picture;
    LayerPtr SavedBackground;
};
