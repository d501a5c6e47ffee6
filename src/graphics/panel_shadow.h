// The drop shadow of a panel. The picture holds the panel's body with a margin of 9 pixels at the top and left and of
// 14 at the right and bottom.
#pragma once

#include "graphics/surface.h"

// A black line with cut corners around the body. It is drawn first.
void DrawPanelShadowOutline(Surface picture);

// Darkens the margins, most next to the body.
void ShadePanelEdges(Surface picture);
