#include "graphics/panel_painters.h"

#include "graphics/image.h"
#include "graphics/primitives.h"

namespace {

constexpr int CLOSE_FRAME_INSET = 3;
constexpr int CLOSE_CROSS_INSET = 5;
constexpr UINT8 CLOSE_GLOW_ALPHAS[] = {80, 60, 40, 30, 20, 10, 5};
constexpr UINT8 CLOSE_SHADOW_ALPHAS[] = {120, 30, 15};

// Calls `draw(work, ring)` for the rings 1, 2, ... and blends what it drew onto the target with that ring's alpha. The
// work buffer lets strokes overlap without being blended twice; without memory for it, the soft edge is left out.
template <typename Draw>
void BlendRings(Surface target, std::span<const UINT8> alphas, Draw draw) {
    Result<PixelBuffer> work = AllocatePixels(target.Extent());
    if (!work) {
        return;
    }
    int ring = 0;
    for (const UINT8 alpha : alphas) {
        draw(work->View(), ++ring);
        target.ForEachPixelUnder(*work, {}, [alpha](Pixel& pixel, Pixel drawn) {
            if (ColorsDiffer(drawn, TransparentKey)) {
                pixel.SetRgb(BlendPixel(drawn, pixel, alpha));
            }
        });
        work->View().Fill(TransparentKey);
    }
}

std::span<const UINT8> RingsThatFit(std::span<const UINT8> alphas, Rect frame) {
    const int limit = (std::min(frame.Width, frame.Height) - 2) / 2;
    return alphas.first(std::min(alphas.size(), static_cast<UINTN>(limit)));
}

void PaintInnerShadow(Surface surface, Rect frame, const GlowPanel& panel) {
    BlendRings(surface, RingsThatFit(panel.ShadowInAlphas, frame), [&](Surface work, int ring) {
        const Rect inside = frame.Inset(ring);
        if (ring == 1) {
            DrawRectOutline(work, inside, panel.FirstShadow);
        } else {
            DrawHLine(work, inside.Origin(), frame.Width - 2 - ring, panel.Shadow);
            DrawVLine(work, inside.Origin(), frame.Height - 2 - ring, panel.Shadow);
        }
    });
}

void PaintOuterShadow(Surface surface, Rect frame, const GlowPanel& panel) {
    if (panel.ShadowOutAlphas.empty()) {
        return;
    }
    const int right = frame.Right() - 1;
    const int bottom = frame.Bottom() - 1;
    BlendRings(surface, panel.ShadowOutAlphas, [&](Surface work, int ring) {
        DrawHLine(work, {frame.X + 1 + ring, bottom + ring}, frame.Width - 1 - ring, panel.Shadow);
        DrawVLine(work, {right + ring, frame.Y + 2 * ring}, frame.Height - 2 * ring, panel.Shadow);
    });
    // Around the corner a ring is as faint as the next one, which rounds the shadow off.
    BlendRings(surface, panel.ShadowOutAlphas.subspan(1), [&](Surface work, int ring) {
        DrawHLine(work, {right + 1, bottom + ring}, ring - 1, panel.Shadow);
        DrawVLine(work, {right + ring, bottom + 1}, ring, panel.Shadow);
    });
}

void PaintCloseButtonShadow(Surface surface, Rect frame, const CloseButtonFace& face) {
    const int size = face.BevelSize;
    BlendRings(surface, CLOSE_SHADOW_ALPHAS, [&](Surface work, int ring) {
        const Point tip{frame.Right() - 1 + ring, frame.Bottom() - 1 + ring};
        DrawCornerBevel(work, tip, size + ring, CORNER_BOTTOM_RIGHT, face.Shadow);
        DrawHLine(work, {frame.X + size + ring, tip.Y}, frame.Width - 2 * size - ring, face.Shadow);
        DrawVLine(work, {tip.X, frame.Y + size + ring}, frame.Height - 2 * size - ring, face.Shadow);
        DrawVLine(work, {frame.X + ring, frame.Y + 1}, frame.Height - 2, face.Shadow);
    });
}

} // namespace

EFI_STATUS PaintGlowPanel(Surface surface, const GlowPanel& panel) {
    const bool hasShadow = (panel.Flags & GLOW_PANEL_SHADOW) != 0;
    const Rect frame = surface.Bounds().Inset(hasShadow ? static_cast<int>(panel.ShadowOutAlphas.size()) : 0);
    if (frame.Width < 4 || frame.Height < 4) {
        return EFI_OUT_OF_RESOURCES;
    }

    DrawRectOutline(surface, frame, panel.Outline);
    if ((panel.Flags & GLOW_PANEL_FILL) != 0) {
        ScanlineFill(surface, frame, panel.Fill, panel.Outline);
    }
    if ((panel.Flags & GLOW_PANEL_GLOW) != 0) {
        BlendRings(surface, RingsThatFit(panel.GlowAlphas, frame),
                   [&](Surface work, int ring) { DrawRectOutline(work, frame.Inset(ring), panel.Glow); });
    }
    if (hasShadow) {
        PaintInnerShadow(surface, frame, panel);
        PaintOuterShadow(surface, frame, panel);
    }
    return EFI_SUCCESS;
}

void PaintCloseButtonFace(Surface surface, const CloseButtonFace& face) {
    const bool bevelled = (face.Flags & CLOSE_FACE_BEVEL) != 0;
    const int bevel = bevelled ? face.BevelSize : 0;
    const Rect frame = surface.Bounds().Inset(CLOSE_FRAME_INSET);
    DrawBevelledRectOutline(surface, frame, bevel, face.Frame);

    if ((face.Flags & CLOSE_FACE_GLOW) != 0) {
        BlendRings(surface, CLOSE_GLOW_ALPHAS, [&](Surface work, int ring) {
            DrawBevelledRectOutline(work, frame.Inset(ring), bevel - ring, face.Glow);
        });
    } else if ((face.Flags & CLOSE_FACE_SHADOW) != 0) {
        PaintCloseButtonShadow(surface, frame, face);
    }

    const Rect cross = frame.Inset(bevelled ? bevel : CLOSE_CROSS_INSET);
    DrawAntiAliasedLine(surface, cross.Origin(), {cross.Right() - 1, cross.Bottom() - 1}, face.Cross);
    DrawAntiAliasedLine(surface, {cross.Right() - 1, cross.Y}, {cross.X, cross.Bottom() - 1}, face.Cross);
}

EFI_STATUS DrawGrid(Surface surface, Rect area, const GridLines& rows, const GridLines& columns) {
    if (rows.Count * rows.Pitch > area.Height || columns.Count * columns.Pitch > area.Width) {
        return EFI_OUT_OF_RESOURCES;
    }
    for (int row = 1; rows.Pitch != 0 && row <= rows.Count; ++row) {
        DrawHLine(surface, {area.X, area.Y - 1 + row * rows.Pitch}, area.Width, rows.LineColor);
    }
    for (int column = 1; columns.Pitch != 0 && column <= columns.Count; ++column) {
        DrawVLine(surface, {area.X + column * columns.Pitch, area.Y}, area.Height, columns.LineColor);
    }
    return EFI_SUCCESS;
}
