// A lasting layer for a mark or a highlight, which shows only in the passes in which its owner makes it visible.
#pragma once

#include "graphics/layer.h"

// Transparent, on top of the list, and visible for the next flush.
inline Result<LayerPtr> CreateOverlayLayer(Rect area, const BlendMode& blend = BLEND_KEYED) {
    LayerPtr layer = TRY(CreateLayer(area, blend));
    layer->Callback = HideLayerOnFlush;
    AddLayer(*layer);
    return layer;
}
