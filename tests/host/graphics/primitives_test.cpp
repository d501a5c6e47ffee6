/*
 * Checks the drawing primitives and gradients against pictures written as rows of letters. A table
 * pairs a drawing function with the picture it must give, and two tests walk that table: one draws
 * at the picture's own size, the other slides the drawing past a small window to catch strokes
 * that leave it. The remaining tests set up their own Sketch for what a picture can't show well,
 * such as exact channel values, blending weights, alpha bytes and clipped copies. A colour up to
 * 0xFF doubles as a letter, so a gradient from '0' to '4' reads as digits.
 */
#include "graphics/gradients.h"
#include "tests/host/graphics/sketch.h"

#include <gtest/gtest.h>

namespace {

// One case of the table. Draw gets the surface and the area separately, because the area may lie
// partly or wholly off the surface.
struct Drawing {
    const char* Name;
    // Draws into an area of the size of the picture.
    void (*Draw)(Surface, Rect);
    // Must have at least one row, and rows of equal length: Extent() takes the width from the
    // first row alone.
    Rows Picture;

    Size Extent() const { return {static_cast<int>(Picture[0].size()), static_cast<int>(Picture.size())}; }
};

// Turns a position within the picture into one on the surface, so that a drawing made of points
// moves along with its area.
Point In(Rect area, int x, int y) {
    return area.Origin() + Point{x, y};
}

// clang-format off
const Drawing DRAWINGS[] = {
    {"rectangle", [](Surface s, Rect r) { DrawRectOutline(s, r, '#'); FillRect(s, r.Inset(1), 'o'); },
     {"####",
      "#oo#",
      "####"}},
    {"no radius", [](Surface s, Rect r) { DrawRoundedRectOutline(s, r, -1, '#'); DrawHLine(s, In(r, 1, 1), -1, '#'); },
     {"###",
      "#.#",
      "###"}},
    {"circle", [](Surface s, Rect r) { DrawQuadrantArcs(s, r.Center(), 3, ALL_CORNERS, '#'); },
     {"..###..",
      ".#...#.",
      "#.....#",
      "#.....#",
      "#.....#",
      ".#...#.",
      "..###.."}},
    {"rounded at the top", [](Surface s, Rect r) { DrawTopRoundedRectOutline(s, r, 3, '#'); ScanlineFill(s, r, 'o', '#'); },
     {"..#####..",
      ".#ooooo#.",
      "#ooooooo#",
      "#ooooooo#",
      "#########"}},
    {"rounded at the bottom", [](Surface s, Rect r) { DrawBottomRoundedRectOutline(s, r, 3, '#'); },
     {"########",
      "#......#",
      "#......#",
      ".#....#.",
      "..####.."}},
    {"bevelled", [](Surface s, Rect r) { DrawBevelledRectOutline(s, r, 4, '#'); },
     {"....##....",
      "..##..##..",
      ".#......#.",
      ".#......#.",
      "#........#",
      ".#......#.",
      ".#......#.",
      "..##..##..",
      "....##...."}},
    {"triangle", [](Surface s, Rect r) { DrawTriangleOutline(s, In(r, 0, 4), In(r, 2, 0), In(r, 6, 4), '#'); },
     {"..#....",
      "..##...",
      ".#..#..",
      ".#...#.",
      "#######"}},
    {"cross", [](Surface s, Rect r) { DrawCrossGlyph(s, r, '#'); },
     {".#...#.",
      "###.###",
      ".#####.",
      "..###..",
      ".#####.",
      "###.###",
      ".#...#."}},
    {"straight anti-aliased lines", [](Surface s, Rect r) {
         // Three special cases of the line: an exact diagonal and a level line, both given from
         // their far end, and a line whose two ends are the same point. None of them falls between
         // pixels, so the letters must come out unmixed.
         DrawAntiAliasedLine(s, In(r, 2, 2), In(r, 0, 0), '#');
         DrawAntiAliasedLine(s, In(r, 3, 0), In(r, 2, 0), 'o');
         DrawAntiAliasedLine(s, In(r, 0, 2), In(r, 0, 2), 'x'); },
     {"#.oo",
      ".#..",
      "x.#."}},
    {"an interior of one row stays open", [](Surface s, Rect r) { DrawRectOutline(s, r, '#'); ScanlineFill(s, r, 'o', '#'); },
     {"#####",
      "#...#",
      "#####"}},
    {"a fill without a border", [](Surface s, Rect r) { ScanlineFill(s, r, 'o', std::nullopt); },
     {"ooo",
      "ooo"}},
    {"horizontal gradient", [](Surface s, Rect r) {
         // The frame leaves 10 columns inside for the five colours '0' to '4', hence two columns
         // for each.
         DrawRectOutline(s, r, '#');
         PaintHorizontalGradient(s, r, {.Start = '0', .End = '4', .Border = '#'}); },
     {"############",
      "#0011223344#",
      "#0011223344#",
      "############"}},
    {"a gradient spreads what is left over", [](Surface s, Rect r) {
         // Ten columns for four colours give two each with two left over. The last two colours
         // take one more, so the widths are 2, 2, 3 and 3.
         PaintHorizontalGradient(s, r, {.Start = '3', .End = '0', .WholeArea = true}); },
     {"3322111000"}},
    {"stepped gradient", [](Surface s, Rect r) { GradientFill(s, r, '1', 3, std::nullopt, FillDirection::BottomUp); },
     {"77",
      "44",
      "11"}},
};
// clang-format on

TEST(Primitives, DrawTheirPicturesAndKeepTheTopByte) {
    // The letters are compared without their alpha, so a drawing that overwrote the top byte would
    // still match its picture. That is why the pixels are checked a second time.
    for (const Drawing& drawing : DRAWINGS) {
        Sketch sketch{drawing.Extent()};
        drawing.Draw(sketch, sketch.View().Bounds());
        EXPECT_EQ(sketch.Letters(), drawing.Picture) << drawing.Name;
        sketch.View().ForEachPixel([&](Pixel pixel) { ASSERT_EQ(pixel.Alpha(), Sketch::TOP_BYTE) << drawing.Name; });
    }
}

// Slides each drawing over a 4 by 3 window in the middle of a larger sketch. The widest picture
// has 12 columns: at -13 it lies wholly left of the window, at 4 wholly right of it. Even then it
// stays within the 32 by 32 sketch, so a stray pixel lands where the comparison sees it.
TEST(Primitives, StayOnTheirSurfaceWhereverTheyAreDrawn) {
    constexpr Rect WINDOW{14, 14, 4, 3};
    for (const Drawing& drawing : DRAWINGS) {
        for (int shift = -13; shift < 5; ++shift) {
            Sketch sketch{{32, 32}};
            const Surface window = sketch.View().Crop(WINDOW);
            drawing.Draw(window, Rect::At({shift, shift / 2}, drawing.Extent()));
            // Clears whatever was rightly drawn in the window. A letter that remains was drawn
            // outside it.
            window.Fill(TransparentKey);
            ASSERT_EQ(sketch.Letters(), Rows(32, std::string(32, '.'))) << drawing.Name << " at " << shift;
        }
    }
}

// The colours follow from the whole area and not from its visible part. Ten columns from -3 on
// would read 0011223344, and the sketch shows columns 3 to 7 of them, 12233.
TEST(Primitives, AClippedGradientKeepsItsColors) {
    Sketch sketch{{5, 2}};
    PaintHorizontalGradient(sketch, {-3, -1, 10, 9}, {.Start = '0', .End = '4', .WholeArea = true});
    EXPECT_EQ(sketch.Letters(), (Rows{"12233", "12233"}));
}

// Both ends of the range belong to it: {2, 5} spreads four colours over columns 2 to 5, with the
// start colour before and the end colour after. An end past the area is cut to the last column,
// and a range that runs backwards counts as none, so the whole width is used.
TEST(Primitives, AGradientChangesOnlyWithinItsRange) {
    const auto paint = [](GradientRange range) {
        Sketch sketch{{8, 1}};
        PaintHorizontalGradient(sketch, {0, 0, 8, 1}, {.Start = '0', .End = '3', .Range = range, .WholeArea = true});
        return sketch.Letters()[0];
    };
    EXPECT_EQ(paint({2, 5}), "00012333");
    EXPECT_EQ(paint({4, 99}), "00000123");
    EXPECT_EQ(paint({5, 2}), "00112233");
}

// Red falls by 3 in the first step while blue rises by 3 and green, equal at both ends, stays. The
// last row is still one short of the end colour in red and blue.
TEST(Primitives, GradientsStepEachChannelOnItsOwn) {
    Sketch steep{{1, 100}};
    PaintVerticalGradient(steep, {0, 0, 1, 100}, {.Start = 0xFF4000, .End = 0x0040FF, .WholeArea = true});
    EXPECT_EQ(steep.RgbAt(0, 0), 0xFF4000U);
    EXPECT_EQ(steep.RgbAt(0, 1), 0xFC4003U);
    EXPECT_EQ(steep.RgbAt(0, 99), 0x0140FEU);

    Sketch stepped{{1, 4}};
    // A step that would carry a channel past 0xFF is not taken. Red goes FD, FE, FF and stays;
    // green would go from FD to 0x100 at once and so remains FD; blue counts up to 3.
    GradientFill(stepped, {0, 0, 1, 4}, 0xFDFD00, 0x010301, std::nullopt, FillDirection::TopDown);
    EXPECT_EQ(stepped.RgbAt(0, 3), 0xFFFD03U);
}

TEST(Primitives, AnAntiAliasedLineSharesItsColorBetweenNeighbours) {
    // A slope of a quarter gives the weights 64, 128 and 192, for a light line and for a dark one.
    Sketch dark{{5, 2}, 0x000000};
    // The first line is flat and runs to the right, the second is steep and runs upwards, so the
    // colour is shared once between rows and once between columns.
    DrawAntiAliasedLine(dark, {0, 0}, {4, 1}, 0xFFFFFF);
    Sketch light{{2, 5}, 0xFFFFFF};
    DrawAntiAliasedLine(light, {0, 4}, {1, 0}, 0x000000);
    // The share of the pixel on the starting side, 255 less the weight: 255 - 64 = 191. The
    // neighbour gets the rest, so the two add up to 255. The factor 0x010101 repeats a level in
    // the three channels.
    const UINT32 near[] = {255, 191, 127, 63, 0};
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(dark.RgbAt(step, 0), near[step] * 0x010101);
        EXPECT_EQ(dark.RgbAt(step, 1), (255 - near[step]) * 0x010101);
        EXPECT_EQ(light.RgbAt(1, step), (255 - near[step]) * 0x010101);
        EXPECT_EQ(light.RgbAt(0, step), near[step] * 0x010101);
    }
}

TEST(Primitives, AFloodGoesAroundCornersButNotThroughDiagonals) {
    Sketch sketch{{7, 4}};
    DrawVLine(sketch, {1, 1}, 3, '#');
    DrawLine(sketch, {6, 0}, {3, 3}, '#');
    // The fill climbs the left column, crosses the top row and comes down behind the vertical
    // line. The pixels right of the slanted line touch the filled ones at corners only, and so
    // stay empty.
    FloodFill(sketch, {0, 3}, 'o', '#');
    EXPECT_EQ(sketch.Letters(), (Rows{"oooooo#", "o#ooo#.", "o#oo#..", "o#o#..."}));

    // 360,000 pixels from a single starting point, with no border to stop at. A fill that gave up
    // early would leave dots.
    Sketch large{{600, 600}};
    FloodFillFromCentre(large, large.View().Bounds(), 'o', '#');
    EXPECT_EQ(large.Letters(), Rows(600, std::string(600, 'o')));
}

TEST(Primitives, ADottedLineAlternatesItsAlpha) {
    std::array<Pixel, 5> row{};
    // Runs of two pixels take the two alphas in turn, and the last run is cut short by the end of
    // the row.
    DrawDottedLine(row, 2, 0x123456, 0xDC, 0x80);
    EXPECT_EQ(row, (std::array<Pixel, 5>{0xDC123456, 0xDC123456, 0x80123456, 0x80123456, 0xDC123456}));
}

TEST(Surfaces, CopyOnlyWhereTheyOverlap) {
    std::array<Pixel, 5> pixels{'a', 'b', 'c', 'd', 'e'};
    // The third row is not whole, and so is no part of the surface.
    const ConstSurface source{pixels, {2, 3}};
    Sketch sketch{{4, 3}};
    // The source reads "ab" over "cd". Of the first copy only 'd' falls on the sketch, of the
    // second 'a' and 'c', and the last lies wholly outside and changes nothing.
    sketch.View().Copy(source, {-1, -1});
    sketch.View().CopyRgb(source, {3, 0});
    sketch.View().Copy(source, {1, 2});
    sketch.View().Copy(source, {4, 0});
    EXPECT_EQ(sketch.Letters(), (Rows{"d..a", "...c", ".ab."}));
    // Copy brings the source's top byte along, here 0, while CopyRgb leaves the one that the
    // target had.
    EXPECT_EQ(sketch.View().At({0, 0})->Alpha(), 0);
    EXPECT_EQ(sketch.View().At({3, 0})->Alpha(), Sketch::TOP_BYTE);
}

} // namespace
