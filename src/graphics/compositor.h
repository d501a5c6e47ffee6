// Blends the visible layers and sends what has changed to the screen. The cost is that of the visible layers' area, so
// a pass that shows few layers is cheap. Not re-entrant: a timer must set a flag and leave the flush to its loop.
// Without a graphic screen these do nothing.
#pragma once

#include "graphics/layer.h"

void ComposeAndFlush();

// Only the layers that lie wholly inside the area; the others wait for a later flush.
void ComposeAndFlushInRect(Rect area);

// Only this layer, visible or not.
void FlushLayer(Layer& layer);

// Where the video mode shows only a part of the screen, brings the pointer into view. The two ComposeAndFlush do that
// too; this is for the turns of a loop in which nothing is drawn.
void FollowPointerViewport();
