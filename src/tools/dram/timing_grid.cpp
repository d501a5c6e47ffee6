#include "tools/dram/timing_grid.h"

#include "art/dram.h"
#include "graphics/blend.h"
#include "graphics/fitted_text.h"
#include "graphics/image_files.h"
#include "graphics/layer_makers.h"
#include "graphics/panel_painters.h"
#include "graphics/shape_painter.h"
#include "graphics/text_metrics.h"
#include "widgets/overlay_layer.h"

namespace {

// The two outlines. The line that ends the last cell is the inner one.
constexpr int BORDER = 2;
constexpr int FRAME_EXTRA = 2 * BORDER - 1;
constexpr Point SHADOW_OFFSET{1, 1};

constexpr Color GRID_LEFT_COLOR = 0x3A3A3A;
constexpr Color GRID_RIGHT_COLOR = 0x1F1F1F;
constexpr Color CELL_TEXT_COLOR = 0xFAFAFA;
constexpr Color FOCUS_TEXT_COLOR = 0x000000;

} // namespace

DramTimingGrid::DramTimingGrid(const DramTimingData& data, const DramTimingLayout& layout)
    : Data{data}, Layout{layout} {
    const Rect divider = Layout.Divider.Translated(Layout.Panel.Origin());
    const Rect room = Rect::FromEdges(divider.Right(), divider.Y, Layout.Panel.Right(), divider.Bottom());
    const Size size{Layout.Cell.Width * Data.SetCount() + FRAME_EXTRA,
                    Layout.Cell.Height * Data.TimingCount() + FRAME_EXTRA};
    for (const String& name : Data.TimingNames) {
        TimingNameWidth = std::max(TimingNameWidth, StringPixelWidth(name, Layout.TimingNameFont));
    }
    TimingNameWidth = std::min(TimingNameWidth, room.Width - size.Width - Layout.NameGap);
    const Point names{TimingNameWidth + Layout.NameGap, Layout.SetNameGap + Layout.CellFont.Height};
    Frame = Rect::At(room.Centered({names.X + size.Width, names.Y + size.Height}).Origin() + names, size);
}

Rect DramTimingGrid::NameStrip() const {
    const int height = Layout.SetNameGap + Layout.CellFont.Height + SHADOW_OFFSET.Y;
    return {Frame.X + BORDER, Frame.Y - height, Frame.Width - 2 * BORDER, height};
}

Rect DramTimingGrid::CellArea(Point cell) const {
    return Rect::At(Frame.Inset(BORDER).Origin() + Point{cell.X * Layout.Cell.Width, cell.Y * Layout.Cell.Height},
                    Layout.Cell);
}

std::optional<int> DramTimingGrid::SetNameAt(Point pointer) const {
    const Rect strip = NameStrip();
    return strip.Contains(pointer) ? std::optional{(pointer.X - strip.X) / Layout.Cell.Width} : std::nullopt;
}

std::optional<Point> DramTimingGrid::CellAt(Point pointer) const {
    const Rect cells = Frame.Inset(BORDER);
    if (!cells.Contains(pointer)) {
        return std::nullopt;
    }
    return Point{(pointer.X - cells.X) / Layout.Cell.Width, (pointer.Y - cells.Y) / Layout.Cell.Height};
}

EFI_STATUS DramTimingGrid::Build(Surface panel) {
    Panel = panel;
    // The names are centred on rows that start two pixels above the grid, a little above their cells' middle.
    const Point names =
        Point{Frame.X - Layout.NameGap - TimingNameWidth - SHADOW_OFFSET.X, Frame.Y - BORDER} - Layout.Panel.Origin();
    for (int timing = 0; timing < Data.TimingCount(); ++timing) {
        const FittedText name = FitText(Data.TimingNames[timing], Layout.TimingNameFont, TimingNameWidth);
        for (const auto& [offset, color] :
             {std::pair{SHADOW_OFFSET, Layout.Colors.NameShadow}, std::pair{Point{}, Layout.Colors.Name}}) {
            if (const auto text = RenderText(name.Text, name.Font, color)) {
                const Point row = names + Point{0, timing * Layout.Cell.Height};
                BlendLayerInto(panel, text->Pixels, row + offset + Point{0, (Layout.Cell.Height - text->Height()) / 2},
                               BLEND_PER_PIXEL);
            }
        }
    }
    Cells = TRY(CreateOverlayLayer(Frame, BLEND_OPAQUE));
    SetNames = TRY(CreateOverlayLayer(NameStrip(), BLEND_OPAQUE));
    PaintSetNames(std::nullopt);
    return EFI_SUCCESS;
}

void DramTimingGrid::PaintName(Surface surface, Rect box, StringView name, FontSize font, UINT32 alignment) const {
    PaintText(surface, box.Translated(SHADOW_OFFSET), name, font, Layout.Colors.NameShadow, alignment);
    PaintText(surface, box, name, font, Layout.Colors.Name, alignment);
}

void DramTimingGrid::PaintSetNames(std::optional<int> focusedSet) {
    const Surface strip = SetNames->Pixels;
    strip.Copy(Panel, Layout.Panel.Origin() - SetNames->Position);
    for (int set = 0; set < Data.SetCount(); ++set) {
        const Rect box{set * Layout.Cell.Width, 0, Layout.Cell.Width, strip.Height()};
        if (set == focusedSet) {
            // The larger name of the focused set stands a pixel left of the others.
            PaintText(strip, box.Translated({-1, 0}), Data.SetNames[set], Layout.SetFocusFont, Layout.Colors.SetFocus,
                      TEXT_CENTER);
        } else {
            PaintName(strip, box, Data.SetNames[set], Layout.CellFont, TEXT_CENTER);
        }
    }
    PaintedFocus = focusedSet;
}

EFI_STATUS DramTimingGrid::PaintCells() {
    const Surface surface = Cells->Pixels;
    const DramColors& colors = Layout.Colors;
    ShapePainter(surface, surface.Bounds(),
                 {.Style = SHAPE_RECT | SHAPE_INNER_OUTLINE | SHAPE_GRADIENT_A,
                  .Outline = colors.GridOutline,
                  .Inner = colors.GridInnerOutline,
                  .Fill = GRID_LEFT_COLOR,
                  .End = GRID_RIGHT_COLOR});
    TRY(DrawGrid(surface, surface.Bounds().Inset(BORDER),
                 {Layout.Cell.Height, Data.TimingCount() - 1, colors.TimingLine},
                 {Layout.Cell.Width, Data.SetCount() - 1, colors.SetLine}));
    for (int set = 0; set < Data.SetCount(); ++set) {
        for (int timing = 0; timing < Data.TimingCount(); ++timing) {
            Rect box = CellArea({set, timing}).Translated(-Frame.Origin());
            box.Width -= Layout.CellFont.Width;
            PaintText(surface, box, Data.Selected().Text[set][timing], Layout.CellFont, CELL_TEXT_COLOR, TEXT_RIGHT);
        }
    }
    PaintedSlot = Data.SelectedSlot;
    return EFI_SUCCESS;
}

EFI_STATUS DramTimingGrid::Draw(std::optional<int> focusedSet, std::optional<Point> focusedCell) {
    if (focusedSet && !Data.Selected().HasData[*focusedSet]) {
        focusedSet.reset();
    }
    if (focusedSet != PaintedFocus) {
        PaintSetNames(focusedSet);
    }
    if (Data.SelectedSlot != PaintedSlot) {
        TRY(PaintCells());
    }
    SetNames->Visible = true;
    Cells->Visible = true;
    if (focusedCell) {
        TRY(DrawCellHighlight(*focusedCell));
    }
    return DrawChecks();
}

EFI_STATUS DramTimingGrid::DrawCellHighlight(Point cell) const {
    const String& text = Data.Selected().Text[cell.X][cell.Y];
    const ImageRecord& picture = CachedImage(ART_DRAM_CELL_FOCUS);
    if (text.empty() || picture.IsEmpty()) {
        return EFI_SUCCESS;
    }
    LayerPtr layer =
        TRY(CreateLayer(CellArea(cell).Origin(), TRY(PixelBuffer::CopyOf(picture.Pixels)), BlendModeOf(picture)));
    const Rect box{0, 0, Layout.Cell.Width - Layout.CellFont.Width / 2 - 1, Layout.Cell.Height};
    PaintText(layer->Pixels, box, text, Layout.CellFont, FOCUS_TEXT_COLOR, TEXT_RIGHT);
    AddOneShotLayer(std::move(layer));
    return EFI_SUCCESS;
}

EFI_STATUS DramTimingGrid::DrawChecks() const {
    const ImageRecord& check = CachedImage(ART_DRAM_CHECK);
    const Point offset{check.Width() / 2, (Layout.Cell.Height - check.Height()) / 2};
    for (int set = 0; set < Data.SetCount(); ++set) {
        // A mark in a set without data is listed and written, but there is no value here to check.
        if (!Data.Selected().HasData[set]) {
            continue;
        }
        for (int timing = 0; timing < Data.TimingCount(); ++timing) {
            if (Data.IsMarked(set, timing)) {
                TRY(CreateImageLayer(CellArea({set, timing}).Origin() + offset, check));
            }
        }
    }
    return EFI_SUCCESS;
}
