// What lies behind popups: the saved screen that they put back when they close, and the blurred one while they are
// open.
#pragma once

#include "graphics/layer.h"

// Raised by OpenPopupBackdrop and by the controls that count as popups; each lowers it again when it closes.
extern UINT32 gOpenPopupCount;
// A screen that covers the help pane clears this while it runs.
extern bool gBackdropShowsHelpPane;

// An opaque copy of what the screen shows in the area, or an empty handle. It is not in the list: hand it to
// AddOneShotLayer to put the picture back.
LayerPtr CopyBackgroundToLayer(Rect area);

// Counts one more popup. For the first it also blurs the screen and returns it as it was, like CopyBackgroundToLayer.
LayerPtr OpenPopupBackdrop();
