// Laying one picture over another. Only red, green and blue of the target are written.
#pragma once

#include "graphics/surface.h"

struct BlendMode {
    // The top byte of each pixel is its alpha. The colour key is then not applied.
    bool PerPixelAlpha = false;
    // Pixels of the key colour are not drawn.
    bool UseColorKey = true;
    Color ColorKey = TransparentKey;
    // The whole picture is blended with `Alpha`.
    bool UseLayerAlpha = false;
    UINT8 Alpha = 229;
    // The outermost pixels of each row and column that are not of the key colour are mixed with the target.
    bool SmoothEdges = false;
};

constexpr BlendMode BLEND_KEYED{};
constexpr BlendMode BLEND_OPAQUE{.UseColorKey = false};
constexpr BlendMode BLEND_PER_PIXEL{.PerPixelAlpha = true, .UseColorKey = false};

// Copied as it is, whatever lies below.
constexpr bool IsOpaque(const BlendMode& mode) {
    return !mode.PerPixelAlpha && !mode.UseColorKey && !mode.UseLayerAlpha && !mode.SmoothEdges;
}

void BlendLayerInto(Surface target, ConstSurface source, Point at, const BlendMode& mode);

// The same without smoothing edges, and compares every row of the target under the source, as soon as it has been
// blended, with the same row of `reference`. Returns the first row in which they differ, or the target's height if they
// are equal. A reference of another size than the target differs in every row.
int BlendLayerIntoComparing(Surface target, ConstSurface source, Point at, const BlendMode& mode,
                            ConstSurface reference);

// BlendLayerIntoComparing for an opaque source and a target whose top bytes are all zero, as those of the compose
// buffer are, and stay. Its stores bypass the cache, for a picture of the whole screen, which no cache holds anyway.
// The rows above the first that differs are not written: the target has to be equal to the reference there already,
// as the compose buffer is to the shown one between two flushes.
int StreamRgbComparing(Surface target, ConstSurface source, Point at, ConstSurface reference);

// BlendLayerInto for a target whose top bytes are all zero, as those of the compose buffer are, and stay. An opaque
// source, and the solid parts of one blended by its alpha alone, are written without reading the target.
void BlendLayerIntoRgb(Surface target, ConstSurface source, Point at, const BlendMode& mode);

// Blends by the source's alpha, or else copies whole pixels, top byte included.
void BlitRectToSurface(Surface target, ConstSurface source, Point at, bool blend);

// The colour halfway between two others.
Color MixEdgePixel(Color first, Color second);
