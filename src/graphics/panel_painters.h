// Framed pictures with soft edges, and the grid behind the graphs of the board tools.
#pragma once

#include "graphics/surface.h"
#include "uefi/status.h"

constexpr UINT32 GLOW_PANEL_FILL = 0x04;
// An inner shadow, and a margin on every side for an outer one.
constexpr UINT32 GLOW_PANEL_SHADOW = 0x08;
constexpr UINT32 GLOW_PANEL_GLOW = 0x10;

struct GlowPanel {
    UINT32 Flags = 0;
    // One alpha for each ring, starting at the outline.
    std::span<const UINT8> ShadowInAlphas;
    std::span<const UINT8> ShadowOutAlphas;
    std::span<const UINT8> GlowAlphas;
    Color Outline = 0;
    // The ring of the inner shadow that lies next to the outline.
    Color FirstShadow = 0;
    Color Fill = 0;
    Color Shadow = 0;
    Color Glow = 0;
};

// Paints over the whole surface. EFI_OUT_OF_RESOURCES, and nothing painted, when the margin leaves no room.
EFI_STATUS PaintGlowPanel(Surface surface, const GlowPanel& panel);

constexpr UINT32 CLOSE_FACE_BEVEL = 0x02;
constexpr UINT32 CLOSE_FACE_SHADOW = 0x08;
// Wins over the shadow.
constexpr UINT32 CLOSE_FACE_GLOW = 0x10;

struct CloseButtonFace {
    int BevelSize = 0;
    UINT32 Flags = 0;
    Color Cross = 0;
    Color Frame = 0;
    Color Shadow = 0;
    Color Glow = 0;
};

// An X in a frame, over the whole surface.
void PaintCloseButtonFace(Surface surface, const CloseButtonFace& face);

struct GridLines {
    int Pitch = 0;
    int Count = 0;
    Color LineColor = 0;
};

// A row line is the last row of its cell; a column line lies just right of its cell. EFI_OUT_OF_RESOURCES, and nothing
// drawn, when the cells do not fit the area.
EFI_STATUS DrawGrid(Surface surface, Rect area, const GridLines& rows, const GridLines& columns);
