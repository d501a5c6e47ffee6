// The vector kernels against the formulas, written out pixel by pixel.
#include "graphics/blend.h"
#include "graphics/blur.h"
#include "graphics/image.h"
#include "graphics/panel_shadow.h"
#include "tests/host/support/firmware_test.h"

#include <random>

namespace {

class BlendTest : public host::FirmwareTest {
public:
    // Runs of clear, solid, keyed and random pixels, so that every shortcut of the kernels is taken. Long runs fill
    // whole blocks of pixels that the kernels look at together.
    PixelBuffer Noise(Size size, UINT32 meanRun = 6) {
        PixelBuffer buffer = *AllocatePixels(size);
        UINT32 kind = 0;
        buffer.View().ForEachPixel([&](Pixel& pixel) {
            kind = Random() % meanRun == 0 ? Random() % 5 : kind;
            const Pixel any = static_cast<UINT32>(Random());
            const Pixel kinds[] = {any.WithAlpha(0), any.WithAlpha(255), TransparentKey.WithAlpha(any.Alpha()),
                                   0xFFFFFFFF, any};
            pixel = kinds[kind];
        });
        return buffer;
    }

    std::mt19937 Random;
};

template <typename Formula>
void ExpectEveryPixel(ConstSurface surface, Formula formula) {
    for (int y = 0; y < surface.Height(); ++y) {
        for (int x = 0; x < surface.Width(); ++x) {
            ASSERT_EQ(surface.Row(y)[x].Value, Pixel{formula(Point{x, y})}.Value) << x << "," << y;
        }
    }
}

template <typename Channel>
Pixel WindowMean(ConstSurface source, Point centre, Size window, Channel channel) {
    UINT32 mean = source.At(centre)->Value & 0xFF000000;
    const ConstSurface part = source.Crop(Rect::At(centre - Point{window.Width / 2, window.Height / 2}, window));
    for (const int shift : {0, 8, 16}) {
        UINT32 sum = 0;
        part.ForEachPixel([&](Pixel pixel) { sum += channel(pixel, pixel.Value >> shift & 0xFF); });
        mean |= sum / (part.Width() * part.Height()) << shift;
    }
    return mean;
}

TEST_F(BlendTest, EveryModeFollowsItsFormulaAndClipsAtEveryEdge) {
    const PixelBuffer before = Noise({50, 12});
    for (const PixelBuffer& source : {Noise({43, 9}), Noise({43, 9}, 40)}) {
        for (int flags = 0; flags < 8; ++flags) {
            for (const UINT8 layerAlpha : {0, 1, 128, 255}) {
                for (const Point at : {Point{2, 1}, {-5, -3}, {20, 7}, {50, 0}}) {
                    const BlendMode mode{(flags & 1) != 0, (flags & 2) != 0, TransparentKey, (flags & 4) != 0,
                                         layerAlpha};
                    PixelBuffer target = *PixelBuffer::CopyOf(before);
                    BlendLayerInto(target, source, at, mode);
                    ExpectEveryPixel(target, [&](Point point) {
                        const Pixel under = *before.View().At(point);
                        const auto over = source.View().At(point - at);
                        if (!over || (!mode.PerPixelAlpha && mode.UseColorKey && over->Rgb() == 0xFEFEFE)) {
                            return under;
                        }
                        const int alpha =
                            (mode.PerPixelAlpha ? over->Alpha() : 255) * (mode.UseLayerAlpha ? layerAlpha : 255) / 255;
                        return BlendPixel(*over, under, alpha).WithAlpha(under.Alpha());
                    });
                }
            }
        }
    }
}

TEST_F(BlendTest, ComparingBlendDrawsTheSameAndFindsTheFirstRowThatDiffersUnderTheSource) {
    const PixelBuffer source = Noise({43, 9});
    const PixelBuffer before = Noise({50, 12});
    for (const BlendMode& mode : {BLEND_OPAQUE, BLEND_KEYED, BLEND_PER_PIXEL, BlendMode{.UseLayerAlpha = true}}) {
        for (const Point at : {Point{2, 1}, {-5, -3}}) {
            PixelBuffer expected = *PixelBuffer::CopyOf(before);
            BlendLayerInto(expected, source, at, mode);
            const Rect under = Rect::At(at, source.Extent()).Intersection(expected.View().Bounds());
            // A changed top byte counts; a change beside the source does not.
            for (const auto& [changed, row] : {std::pair{under.Origin(), under.Y},
                                               {{under.Right() - 1, under.Y + 3}, under.Y + 3},
                                               {{under.X + 20, under.Bottom() - 1}, under.Bottom() - 1},
                                               {{under.Right(), under.Y}, 12}}) {
                PixelBuffer reference = *PixelBuffer::CopyOf(expected);
                const Surface pixel = reference.View().Crop(Rect::At(changed, {1, 1}));
                pixel.Fill(pixel.At({})->WithAlpha(pixel.At({})->Alpha() ^ 0xFF));
                PixelBuffer target = *PixelBuffer::CopyOf(before);
                EXPECT_EQ(BlendLayerIntoComparing(target, source, at, mode, reference), row)
                    << changed.X << "," << changed.Y;
                ExpectEveryPixel(target, [&](Point point) { return *expected.View().At(point); });
            }
            PixelBuffer target = *PixelBuffer::CopyOf(before);
            const PixelBuffer smaller = *AllocatePixels({50, 11});
            EXPECT_EQ(BlendLayerIntoComparing(target, source, at, mode, smaller), under.Y);
            ExpectEveryPixel(target, [&](Point point) { return *expected.View().At(point); });
        }
    }
}

TEST_F(BlendTest, StreamedCopyOfAnOpaquePictureDrawsAndComparesAsTheBlendDoes) {
    const PixelBuffer source = Noise({43, 9});
    PixelBuffer before = Noise({50, 12});
    before.View().ForEachPixel([](Pixel& pixel) { pixel = pixel.Rgb(); });
    // The crops start the rows of the target at every place within 16 bytes.
    for (const Rect crop : {Rect{0, 0, 50, 12}, {1, 0, 49, 12}, {2, 1, 47, 11}, {3, 0, 45, 12}}) {
        for (const Point at : {Point{2, 1}, {-5, -3}, {20, 7}}) {
            PixelBuffer expected = *PixelBuffer::CopyOf(before);
            const int row = BlendLayerIntoComparing(expected.View().Crop(crop), source, at, BLEND_OPAQUE,
                                                    before.View().Crop({0, 0, crop.Width, crop.Height}));
            for (const bool sameSize : {true, false}) {
                PixelBuffer target = *PixelBuffer::CopyOf(before);
                const ConstSurface reference = before.View().Crop({0, 0, crop.Width, crop.Height - (sameSize ? 0 : 1)});
                const int found = StreamRgbComparing(target.View().Crop(crop), source, at, reference);
                const int overlapTop = Rect::At(at, source.Extent()).Intersection(Rect::Of(crop.Extent())).Y;
                EXPECT_EQ(found, sameSize ? row : overlapTop) << crop.X << "," << at.X;
                ExpectEveryPixel(target, [&](Point point) { return *expected.View().At(point); });
            }
        }
    }
}

TEST_F(BlendTest, SmoothEdgesMixesOnlyTheOutermostPixelsOnceForEachSide) {
    EXPECT_EQ(MixEdgePixel(0xFFFFFF, 0).Value, 0x808080U);
    EXPECT_EQ(MixEdgePixel(0, 0xFFFFFF).Value, 0x7F7F7FU);

    PixelBuffer source = *AllocatePixels({5, 5});
    source.View().Crop({1, 1, 3, 3}).Fill(0x00FFFFFF);
    PixelBuffer target = *AllocatePixels({5, 5}, 0);
    BlendLayerInto(target, source, {}, {.PerPixelAlpha = true, .SmoothEdges = true});
    EXPECT_EQ(target.View().At({0, 2})->Value, 0U);
    EXPECT_EQ(target.View().At({1, 2})->Value, 0x808080U);
    EXPECT_EQ(target.View().At({2, 2})->Value, 0U);
    EXPECT_EQ(target.View().At({3, 3})->Value, 0xBFBFBFU);
}

TEST_F(BlendTest, BoxBlurIsTheMeanOfTheWindowOnTheSurface) {
    for (const Size size : {Size{1, 1}, {2, 7}, {9, 1}, {37, 14}}) {
        for (const Size window : {Size{1, 1}, {3, 3}, {5, 5}, {4, 2}, {11, 11}}) {
            const PixelBuffer before = Noise(size);
            PixelBuffer blurred = *PixelBuffer::CopyOf(before);
            ASSERT_EQ(BoxBlur(blurred, window), EFI_SUCCESS);
            ExpectEveryPixel(blurred, [&](Point point) {
                return WindowMean(before, point, window, [](Pixel, UINT32 level) { return level; });
            });
        }
    }
}

TEST_F(BlendTest, OpaqueBlurSparesTransparentPixelsAndDarkensTheirNeighbours) {
    const auto isClear = [](Pixel pixel) { return pixel.Alpha() == 0 || pixel.Rgb() == 0xFEFEFE; };
    const PixelBuffer before = Noise({21, 8});
    PixelBuffer blurred = *PixelBuffer::CopyOf(before);
    for (const int failing : {1, 2, 3}) {
        Machine.Pool.Allocations.FailNth(failing);
        ASSERT_EQ(BlurOpaque3x3(blurred), EFI_OUT_OF_RESOURCES);
    }
    ASSERT_EQ(BlurOpaque3x3(blurred), EFI_SUCCESS);
    ExpectEveryPixel(blurred, [&](Point point) {
        const Pixel own = *before.View().At(point);
        return isClear(own) ? own : WindowMean(before, point, {3, 3}, [&](Pixel pixel, UINT32 level) {
            return isClear(pixel) ? level / 5 : level;
        });
    });
}

TEST_F(BlendTest, PanelShadowOutlinesTheBodyAndFadesOutwards) {
    PixelBuffer picture = *AllocatePixels({60, 50}, 0xFFFFFF);
    DrawPanelShadowOutline(picture);
    ShadePanelEdges(picture);
    const std::pair<Point, int> alphas[] = {
        {{30, 9}, 255},  {{9, 20}, 255}, {{45, 20}, 255}, {{30, 35}, 255}, {{10, 10}, 255},
        {{44, 34}, 255}, {{12, 12}, 0},  {{30, 8}, 150},  {{30, 2}, 20},   {{30, 1}, 0},
        {{8, 20}, 180},  {{2, 20}, 30},  {{46, 20}, 180}, {{55, 20}, 20},  {{56, 20}, 0},
        {{30, 36}, 180}, {{30, 45}, 20}, {{30, 46}, 0},   {{7, 45}, 20},   {{6, 45}, 0},
    };
    for (const auto& [point, alpha] : alphas) {
        EXPECT_EQ(picture.View().At(point)->Blue(), 255 - alpha) << point.X << "," << point.Y;
    }
    for (int side = 0; side < 30; ++side) {
        PixelBuffer tiny = *AllocatePixels({side, 30 - side});
        DrawPanelShadowOutline(tiny);
        ShadePanelEdges(tiny);
    }
}

} // namespace
