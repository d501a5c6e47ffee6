#include "graphics/panel_painters.h"
#include "graphics/shape_painter.h"
#include "tests/host/graphics/sketch.h"
#include "tests/host/support/firmware_test.h"

namespace {

using Painters = host::FirmwareTest;

Shape ShapeOf(UINT32 style) {
    return {.Style = style, .Radius = 1, .Outline = '#', .Inner = '+', .Fill = '1', .End = '3', .Step = 2};
}

TEST_F(Painters, ShapeFlagsHaveTheirPrecedence) {
    const std::pair<UINT32, Rows> cases[] = {
        {SHAPE_SOLID | SHAPE_ROUNDED | SHAPE_FLOOD, {"#####", "#####", "#####", "#####", "#####"}},
        {SHAPE_RECT | SHAPE_ROUNDED | SHAPE_FLOOD | SHAPE_GRADIENT_B, {"#####", "#111#", "#111#", "#111#", "#####"}},
        {SHAPE_ROUNDED | SHAPE_INNER_OUTLINE | SHAPE_STEP_DOWN, {".###.", "#+++#", "#+.+#", "#+++#", ".###."}},
        {SHAPE_RECT | SHAPE_GRADIENT_A, {"#####", "#123#", "#123#", "#123#", "#####"}},
        {SHAPE_RECT | SHAPE_GRADIENT_A | SHAPE_GRADIENT_B, {"#####", "#111#", "#222#", "#333#", "#####"}},
        {SHAPE_RECT | SHAPE_GRADIENT_B | SHAPE_WHOLE_AREA, {"#####", "#222#", "#222#", "#333#", "#####"}},
        {SHAPE_INNER_OUTLINE | SHAPE_FLOOD, Rows(5, "11111")},
    };
    for (const auto& [style, picture] : cases) {
        Sketch sketch{{7, 5}, 'x'};
        ShapePainter(sketch, {2, 0, 5, 5}, ShapeOf(style));
        EXPECT_EQ(sketch.Letters({2, 0, 5, 5}), picture) << std::hex << style;
        EXPECT_EQ(sketch.View().At({0, 0}), ERASED_PIXEL);
    }
}

TEST_F(Painters, ANewShapeBufferStartsAsTheKey) {
    const Result<PixelBuffer> buffer = ShapePainter(Size{2, 1}, {1, 0, 1, 1}, ShapeOf(SHAPE_SOLID));
    EXPECT_EQ(buffer->View().At({0, 0}), TransparentKey);
    EXPECT_EQ(buffer->View().At({1, 0}), Pixel{'#'});
    Machine.Pool.Allocations.FailAlways();
    EXPECT_EQ(ShapePainter(Size{2, 1}, {}, {}).Status(), EFI_OUT_OF_RESOURCES);
}

TEST_F(Painters, ShapePainterIntoPaintsOverAndSteps) {
    Sketch sketch{{4, 4}, 'x'};
    ShapePainterInto(sketch, ShapeOf(SHAPE_TOP_ROUNDED | SHAPE_STEP_UP | SHAPE_GRADIENT_B));
    EXPECT_EQ(sketch.Letters(), (Rows{"x##x", "#33#", "#11#", "####"}));
}

TEST_F(Painters, TwoBandsLieUnderTheOutline) {
    const TwoBandFace face{SHAPE_RECT | SHAPE_FLOOD, '#', '+', '1', '3', 'a', 'd'};
    Sketch sketch{{3, 7}};
    PaintTwoBandFace(sketch, {3, 8}, face);
    EXPECT_EQ(sketch.Letters(), Rows(7, "..."));
    PaintTwoBandFace(sketch, {3, 7}, face);
    EXPECT_EQ(sketch.Letters(), (Rows{"###", "#2#", "#3#", "#a#", "#b#", "#c#", "###"}));
}

// On black, a ring of full blue leaves its alpha as the letter.
constexpr Color FULL_BLUE = 0x0000FF;

TEST_F(Painters, AGlowPanelHasItsShadows) {
    const UINT8 inner[] = {'i', 'j'};
    const UINT8 outer[] = {'1', '2'};
    const GlowPanel panel{GLOW_PANEL_SHADOW, inner, outer, {}, '#', FULL_BLUE, 0, FULL_BLUE};
    Sketch sketch{{11, 11}, 0};
    ASSERT_EQ(PaintGlowPanel(sketch, panel), EFI_SUCCESS);
    Rows rows = sketch.Letters({2, 2, 9, 9});
    for (std::string& row : rows) {
        std::ranges::replace(row, '\0', '.');
    }
    EXPECT_EQ(rows, (Rows{"#######..", "#iiiii#..", "#ijjji#1.", "#ij..i#1.", "#ij..i#12", "#iiiii#12", "#######12",
                          "..111112.", "...2222.."}));

    Sketch narrow{{7, 40}};
    EXPECT_EQ(PaintGlowPanel(narrow, panel), EFI_OUT_OF_RESOURCES);
    EXPECT_EQ(narrow.Letters(), Rows(40, "......."));
}

TEST_F(Painters, GlowRingsAreCutToThePanelAndLeftOutWithoutMemory) {
    const UINT8 glow[] = {'a', 'b', 'c', 'd'};
    const GlowPanel panel{
        .Flags = GLOW_PANEL_FILL | GLOW_PANEL_GLOW, .GlowAlphas = glow, .Outline = '#', .Glow = FULL_BLUE};
    Sketch sketch{{6, 6}};
    ASSERT_EQ(PaintGlowPanel(sketch, panel), EFI_SUCCESS);
    EXPECT_EQ(sketch.Letters(), (Rows{"######", "#aaaa#", "#abba#", "#abba#", "#aaaa#", "######"}));

    Machine.Pool.Allocations.FailAlways();
    ASSERT_EQ(PaintGlowPanel(sketch, panel), EFI_SUCCESS);
    EXPECT_EQ(sketch.RgbAt(1, 1), 0U);
}

TEST_F(Painters, ACloseButtonHasEitherItsGlowOrItsShadow) {
    const auto middleRow = [](UINT32 flags) {
        Sketch sketch{{25, 25}, 0};
        PaintCloseButtonFace(sketch, {2, flags, 'X', '#', FULL_BLUE, FULL_BLUE});
        const int inset = (flags & CLOSE_FACE_BEVEL) != 0 ? 5 : 8;
        EXPECT_EQ(sketch.RgbAt(24 - inset, inset), UINT32{'X'});
        const std::string row = sketch.Letters()[12];
        return std::vector<int>{row.begin(), row.end()};
    };
    EXPECT_EQ(
        middleRow(CLOSE_FACE_SHADOW | CLOSE_FACE_BEVEL),
        (std::vector<int>{0, 0, 0, '#', 120, 30, 15, 0, 0, 0, 0, 0, 'X', 0, 0, 0, 0, 0, 0, 0, 0, '#', 120, 30, 15}));
    EXPECT_EQ(middleRow(CLOSE_FACE_SHADOW | CLOSE_FACE_GLOW),
              (std::vector<int>{0, 0, 0,  '#', 80, 60, 40, 30, 20,  10, 5, 0, 'X',
                                0, 5, 10, 20,  30, 40, 60, 80, '#', 0,  0, 0}));
}

TEST_F(Painters, AGridIsDrawnOnlyWhenItFits) {
    Sketch sketch{{6, 5}};
    EXPECT_EQ(DrawGrid(sketch, {1, 1, 5, 4}, {2, 2, '-'}, {2, 3, '|'}), EFI_OUT_OF_RESOURCES);
    EXPECT_EQ(DrawGrid(sketch, {1, 1, 5, 4}, {0, 2, 'x'}, {0, 2, 'x'}), EFI_SUCCESS);
    EXPECT_EQ(DrawGrid(sketch, {1, 1, 5, 4}, {2, 2, '-'}, {2, 2, '|'}), EFI_SUCCESS);
    EXPECT_EQ(sketch.Letters(), (Rows{"......", "...|.|", ".--|-|", "...|.|", ".--|-|"}));
}

} // namespace
