#include "tools/dram/panel_painting.h"

#include "art/dram.h"
#include "core/hii_strings.h"
#include "graphics/blend.h"
#include "graphics/fitted_text.h"
#include "graphics/formatted_text.h"
#include "graphics/gradients.h"
#include "graphics/image_files.h"
#include "strings/dram.h"

namespace {

struct InfoLine {
    EFI_STRING_ID Label;
    DramInfo Value;
};

constexpr InfoLine INFO_LINES[] = {
    {STR_DRAM_MANUFACTURER, DRAM_INFO_MANUFACTURER},   {STR_DRAM_MODULE_SIZE, DRAM_INFO_MODULE_SIZE},
    {STR_DRAM_MAX_BANDWIDTH, DRAM_INFO_MAX_BANDWIDTH}, {STR_DRAM_SPD_EXTENSION, DRAM_INFO_SPD_EXTENSION},
    {STR_DRAM_WEEK_YEAR, DRAM_INFO_WEEK_YEAR},
};

// These two have an alpha.
constexpr std::array<Color, 3> UNDERLINE_ROWS{0x90848484, 0xFF848484, 0xFF000000};
constexpr Color DIVIDER_SHADOW = 0x96000000;
constexpr Color NOTE_COLOR = 0xE6E6E6;

void Tint(Surface surface, Rect area, Color color) {
    surface.Crop(area).ForEachPixel([color](Pixel& pixel) { pixel.SetRgb(BlendPixel(color, pixel, color.Alpha())); });
}

Rect NextInfoLine(Rect line, const DramTimingLayout& layout) {
    return line.Translated({0, line.Height + layout.InfoGap});
}

void PaintInfoLabel(Surface panel, Rect line, StringView label, const DramTimingLayout& layout) {
    const ImageRecord& bullet = CachedImage(ART_DRAM_BULLET);
    BlitRectToSurface(panel, bullet.Pixels, {line.X, line.Y + (layout.Font.Height - bullet.Height()) / 2},
                      bullet.HasAlpha);
    const int left = line.X + bullet.Width() + layout.Font.Width / 2;
    const int width = line.Width - layout.Font.Width - bullet.Width();
    PaintText(panel, {left, line.Y, width, layout.Font.Height}, label, layout.Font, layout.Colors.Label);
    int y = line.Bottom() - static_cast<int>(UNDERLINE_ROWS.size()) - 1;
    for (const Color color : UNDERLINE_ROWS) {
        Tint(panel, {left, y++, width, 1}, color);
    }
}

void PaintDivider(Surface panel, const DramTimingLayout& layout) {
    const Rect area = layout.Divider;
    FillRect(panel, {area.X, area.Y, area.Width - 1, area.Height}, layout.Colors.Divider);
    Tint(panel, {area.Right() - 1, area.Y, 1, area.Height}, DIVIDER_SHADOW);
}

} // namespace

void BuildDramBackground(Surface face, const DramTimingLayout& layout) {
    const DramColors& colors = layout.Colors;
    const Surface right = face.Crop(Rect::FromEdges(layout.LeftWidth, 0, face.Width(), face.Height()));
    PaintHorizontalGradient(right, right.Bounds(), {.Start = colors.BackA, .End = colors.BackB, .WholeArea = true});

    const Surface upperLeft = face.Crop({0, 0, layout.LeftWidth, face.Height() / 2});
    PaintVerticalGradient(
        upperLeft, upperLeft.Bounds(),
        {.Start = colors.BackB, .End = colors.BackA, .Range = {.To = layout.LeftGradient}, .WholeArea = true});
    for (int y = 0; y < upperLeft.Height(); ++y) {
        std::ranges::copy(upperLeft.Row(y), face.Row(face.Height() - 1 - y).begin());
    }
}

void PaintDramLabels(Surface panel, const DramTimingLayout& layout) {
    const int margin = layout.InfoLine.X;
    PaintText(panel, {margin, layout.TitleY, layout.LeftWidth - 2 * margin, layout.TitleFont.Height},
              OwnText(STR_DRAM_SLOT_SELECTION), layout.TitleFont, layout.Colors.Title, TEXT_CENTER);
    Rect area = layout.InfoLine;
    for (const InfoLine& line : INFO_LINES) {
        PaintInfoLabel(panel, area, OwnText(line.Label), layout);
        area = NextInfoLine(area, layout);
    }
    PaintDivider(panel, layout);
    PaintText(panel, Rect::At(layout.Note, {layout.Ok.X - layout.Note.X - margin, layout.Font.Height}),
              OwnText(STR_DRAM_NOTE), layout.Font, NOTE_COLOR);
}

void DrawSpdSummary(const DramSlotView& slot, const DramTimingLayout& layout) {
    const int indent = CachedImage(ART_DRAM_BULLET).Width() + layout.Font.Width;
    const TextStyle style{layout.ValueFont, TEXT_LEFT | TEXT_TOP | TEXT_ELLIPSIS, layout.Colors.Value};
    Rect area = layout.InfoLine.Translated(layout.Panel.Origin());
    for (const InfoLine& line : INFO_LINES) {
        DrawFormattedText({area.X + indent, area.Y + layout.ValueOffsetY, area.Width - indent, 0},
                          slot.Info[line.Value], style);
        area = NextInfoLine(area, layout);
    }
}
