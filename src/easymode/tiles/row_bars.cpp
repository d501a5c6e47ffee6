#include "easymode/tiles/row_bars.h"

#include "easymode/easy_layout.h"
#include "widgets/panel_button.h"

namespace {

constexpr int TEXT_MARGIN = 4;
constexpr int DASH_LENGTH = 4;
constexpr UINT8 DASH_ALPHA = 220;
constexpr UINT8 SPACE_ALPHA = 128;

} // namespace

RowBars::RowBars(Size space, int margin, int columns, int rows, FontSize font)
    : TileWidth{space.Width}, Margin{margin}, Columns{columns}, Rows{rows}, Pitch{font.LinePitch()},
      Gap{(space.Height - GetEasyModeLayout().ContentTop() - rows * Pitch) / (rows + 1)} {}

Rect RowBars::Bar(int index) const {
    const int width = Columns == 1 ? TileWidth - 2 * Margin : TileWidth / 2 - Margin / 2 - Margin;
    const int left = index < Rows ? Margin : (Margin + TileWidth) / 2;
    const int top = GetEasyModeLayout().ContentTop() - 1 + Gap + index % Rows * (Pitch + Gap);
    return Rect{left, top, width, Pitch}.Centered({width, Pitch + Gap / 2});
}

Rect RowBars::TextBox(int index, int widestText) const {
    const Rect bar = Bar(index);
    const int indent = std::max((bar.Width - widestText) / 2, TEXT_MARGIN);
    return Rect::FromEdges(bar.X + indent, bar.Y, bar.Right() - TEXT_MARGIN, bar.Bottom());
}

void TintArea(Surface surface, Rect area, Color color, int transparency) {
    const UINT8 alpha = AlphaOfTransparency(transparency);
    surface.Crop(area).ForEachPixel([&](Pixel& pixel) { pixel.SetRgb(BlendPixel(color, pixel, alpha)); });
}

void PaintDottedEdge(Surface surface, Rect bar, Color color) {
    if (auto line = AllocatePixels({bar.Width, 1})) {
        DrawDottedLine(line->View().Row(0), DASH_LENGTH, color, DASH_ALPHA, SPACE_ALPHA);
        BlendLayerInto(surface, *line, {bar.X, bar.Bottom() - 1}, BLEND_PER_PIXEL);
    }
}
