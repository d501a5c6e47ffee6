// Text in a rectangle: aligned, wrapped or cut, into a surface or as a one-shot layer.
#pragma once

#include "graphics/font_size.h"
#include "graphics/surface.h"
#include "uefi/status.h"

enum TextFlags : UINT32 {
    TEXT_LEFT = 0x1,
    TEXT_CENTER = 0x2,
    TEXT_RIGHT = 0x4,
    // Without either, the lines are centred in the height.
    TEXT_TOP = 0x8,
    TEXT_BOTTOM = 0x10,
    TEXT_WRAP = 0x40,
    // One line, which ends in "..." if it is too wide.
    TEXT_ELLIPSIS = 0x100,
    // Blend into the surface by coverage instead of copying colour and coverage.
    TEXT_BLEND = 0x200,
    TEXT_INDENT = 0x400,
    // A segment placed by a position code is centred, on grey if there is no background.
    TEXT_SEGMENT_CENTER = 0x800,
    // Fill the rectangle with the background colour. The corners of the last three have radius 0.
    TEXT_BG_RECT = 0x1000,
    TEXT_BG_ROUNDED = 0x2000,
    TEXT_BG_TOP_ROUNDED = 0x4000,
    TEXT_BG_BOTTOM_ROUNDED = 0x8000,
};

struct TextStyle {
    FontSize Font;
    UINT32 Flags = TEXT_LEFT;
    Color Text = 0xFFFFFF;
    // Any other colour needs one of the TEXT_BG flags.
    Color Back = TransparentKey;
};

// A line that would not fit into the height whole is left out.
EFI_STATUS RenderTextBuffer(Surface target, StringView text, const TextStyle& style);
// For a text that is wrapped already.
EFI_STATUS RenderTextBuffer(Surface target, std::span<const String> lines, const TextStyle& style);

// The area grows to hold a single line, and a wrapped text if its height is 0. An empty text makes no layer.
EFI_STATUS CreateTextLayer(Rect area, StringView text, const TextStyle& style);
EFI_STATUS CreateTextLayer(Rect area, std::span<const String> lines, const TextStyle& style);

// The same, but TEXT_ELLIPSIS takes effect.
EFI_STATUS CreateEllipsisTextLayer(Rect area, StringView text, const TextStyle& style);
