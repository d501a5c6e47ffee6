#include "art/graphics.h"
#include "graphics/blur.h"
#include "graphics/compositor.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/graphics_output.h"
#include "graphics/image_files.h"
#include "graphics/layer_makers.h"
#include "graphics/pointer.h"
#include "graphics/popup_backdrop.h"
#include "graphics/shape_painter.h"
#include "tests/host/support/graphics_test.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/timer.h"

#include <random>

namespace {

using namespace std::chrono_literals;

class CompositorTest : public host::GraphicsTest {
public:
    static LayerPtr AddBlock(Rect area, Color color) {
        LayerPtr layer = *CreateLayer(area.Origin(), *AllocatePixels(area.Extent(), color), BLEND_KEYED);
        AddLayer(*layer);
        return layer;
    }

    static void DrawBlock(Rect area, Color color) {
        Ignore(CreateShapeLayer(area, {.Style = SHAPE_SOLID, .Outline = color}));
    }

    UINT32 At(int x, int y) const { return Machine.Display.At(x, y); }

    UINTN PixelsSentByFlush() {
        Machine.Display.PixelsSent = 0;
        ComposeAndFlush();
        return Machine.Display.PixelsSent;
    }

    bool Shows(ConstSurface picture) const {
        const auto frame = Machine.Display.Pixels();
        for (int y = 0; y < picture.Height(); ++y) {
            if (std::memcmp(picture.Row(y).data(), &frame[y * picture.Width()], picture.Row(y).size_bytes()) != 0) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(CompositorTest, ScreenAlwaysEqualsTheLayersBlendedInOrder) {
    StartBareScreen();
    PixelBuffer expected = *AllocatePixels({1024, 768}, BACKGROUND);
    std::mt19937 random;
    const auto below = [&random](int limit) { return static_cast<int>(random() % limit); };
    std::vector<LayerPtr> layers;
    Layer& background = *gGraphicScreenContext->BackgroundLayer;
    for (int pass = 0; pass < 40; ++pass) {
        // Now and then a repaint of the background, which compares what shows of it with the screen as it composes.
        if (below(4) == 0) {
            background.Pixels.View().Crop({below(1024), below(768), below(200), below(40)}).Fill(random() & 0xFFFFFF);
            background.Visible = true;
            BlendLayerInto(expected, background.Pixels, {}, BLEND_OPAQUE);
        }
        layers.push_back(AddBlock({below(1100) - 100, below(850) - 100, below(300), below(300)}, random()));
        layers.back()->Blend.UseLayerAlpha = below(3) == 0;
        const auto chosen = layers.begin() + below(layers.size());
        (*chosen)->Pixels.View().Crop({below(100), below(100), below(40), below(40)}).Fill(random());
        (*chosen)->Visible = below(4) != 0;
        if (below(3) == 0) {
            RaiseLayer(**chosen);
            std::rotate(chosen, chosen + 1, layers.end());
        } else if (below(3) == 0) {
            layers.erase(chosen);
        }
        for (const LayerPtr& layer : layers) {
            BlendLayerInto(expected, layer->Visible ? layer->Pixels.View() : Surface{}, layer->Position, layer->Blend);
        }
        ComposeAndFlush();
        ASSERT_TRUE(Shows(expected)) << pass;
    }
}

TEST_F(CompositorTest, SendsOnlyWhatChangedExceptForARepaintOfTheBackground) {
    StartBareScreen();
    const LayerPtr layer = AddBlock({100, 100, 400, 300}, 0x111111);
    EXPECT_EQ(PixelsSentByFlush(), 400U * 300);
    EXPECT_EQ(PixelsSentByFlush(), 0U);
    layer->Pixels.View().Crop({7, 10, 21, 2}).Fill(1);
    layer->Pixels.View().Crop({399, 299, 1, 1}).Fill(2);
    EXPECT_EQ(PixelsSentByFlush(), 43U);

    GraphicScreenContext& screen = *gGraphicScreenContext;
    screen.BackgroundLayer->Visible = true;
    EXPECT_EQ(PixelsSentByFlush(), 0U);
    layer->Visible = false;
    screen.BackgroundLayer->Visible = true;
    EXPECT_EQ(PixelsSentByFlush(), 1024U * 768);

    // A seeded picture is not on the screen, although nothing differs from it.
    screen.BackgroundLayer->Pixels.View().Fill(0x654321);
    screen.BackgroundLayer->Visible = true;
    screen.SeedShownBuffer(screen.BackgroundLayer->Pixels);
    ComposeAndFlush();
    EXPECT_EQ(At(1023, 767), 0x654321U);
}

TEST_F(CompositorTest, RepaintOfTheBackgroundGoesOutOnlyWhenWhatShowsOfItChanged) {
    StartBareScreen();
    GraphicScreenContext& screen = *gGraphicScreenContext;
    const LayerPtr cover = AddBlock({0, 300, 1024, 100}, 1);
    ComposeAndFlush();
    UINT32 color = 0x100000;
    // A change under the cover does not show; one beside it or below it does, down to the last pixel.
    for (const auto& [point, shows] : {std::pair{Point{5, 100}, true},
                                       {{5, 350}, false},
                                       {{1023, 399}, false},
                                       {{1023, 767}, true},
                                       {{0, 0}, true}}) {
        screen.BackgroundLayer->Pixels.View().Crop(Rect::At(point, {1, 1})).Fill(++color);
        screen.BackgroundLayer->Visible = true;
        EXPECT_EQ(PixelsSentByFlush(), shows ? 1024U * 768 : 0) << point.X << "," << point.Y;
        EXPECT_EQ(At(point.X, point.Y), shows ? color : 1) << point.X << "," << point.Y;
        screen.BackgroundLayer->Visible = true;
        EXPECT_EQ(PixelsSentByFlush(), 0U);
    }

    // A layer under the background is flushed before it, and takes what changed in its area to the screen.
    const LayerPtr under = AddBlock({10, 10, 4, 4}, 2);
    RaiseLayer(*screen.BackgroundLayer);
    RaiseLayer(*cover);
    ComposeAndFlush();
    screen.BackgroundLayer->Pixels.View().Crop({11, 11, 2, 1}).Fill(++color);
    screen.BackgroundLayer->Visible = true;
    EXPECT_EQ(PixelsSentByFlush(), 4U * 4);
    EXPECT_EQ(At(10, 10), BACKGROUND);
    EXPECT_EQ(At(12, 11), color);
}

TEST_F(CompositorTest, ALayerShowingAPartOfAPictureDrawsItAsItIsWhenFlushed) {
    StartBareScreen();
    PixelBuffer picture = *AllocatePixels({40, 30}, 0x202020);
    picture.View().Crop({0, 0, 1, 1}).Fill(0x0000FF);
    // The part reaches beyond the picture's left and top edges, which the layer leaves out.
    AddOneShotLayer(*CreateLayerShowing({100, 100}, picture, {-5, -4, 20, 10}, BLEND_OPAQUE));
    picture.View().Crop({14, 5, 1, 1}).Fill(0x00FF00);
    EXPECT_EQ(PixelsSentByFlush(), 15U * 6);
    EXPECT_EQ(At(105, 104), 0x0000FFU);
    EXPECT_EQ(At(119, 109), 0x00FF00U);
    EXPECT_EQ(At(104, 104), BACKGROUND);
    EXPECT_EQ(At(120, 109), BACKGROUND);

    // A cached picture is blended by its alpha, and the layer is gone after the flush.
    ASSERT_EQ(CreateCachedImageLayer({300, 300}, ART_THEME_ICON), EFI_SUCCESS);
    const ImageRecord& icon = CachedImage(ART_THEME_ICON);
    ASSERT_FALSE(icon.IsEmpty());
    ComposeAndFlush();
    PixelBuffer expected = *AllocatePixels(icon.Extent(), BACKGROUND);
    BlendLayerInto(expected, icon.Pixels, {}, BlendModeOf(icon));
    for (int y = 0; y < icon.Height(); ++y) {
        for (int x = 0; x < icon.Width(); ++x) {
            ASSERT_EQ(At(300 + x, 300 + y), expected.View().At({x, y})->Rgb()) << x << "," << y;
        }
    }
    int layers = 0;
    gGraphicScreenContext->Layers.ForEach([&layers](const Layer&) { ++layers; });
    EXPECT_EQ(layers, 2);
}

TEST_F(CompositorTest, PartialFlushesLeaveOtherLayersForLater) {
    StartBareScreen();
    DrawBlock({10, 10, 20, 20}, 1);
    DrawBlock({25, 10, 20, 20}, 2);
    ComposeAndFlushInRect({10, 10, 34, 20});
    EXPECT_EQ(At(29, 10), 1U);
    EXPECT_EQ(At(30, 10), BACKGROUND);

    const LayerPtr hidden = AddBlock({0, 0, 5, 5}, 3);
    hidden->Visible = false;
    FlushLayer(*hidden);
    EXPECT_EQ(At(4, 4), 3U);
    EXPECT_EQ(At(30, 10), BACKGROUND);

    DrawBlock({0, 0, 5, 5}, BACKGROUND);
    ComposeAndFlush();
    EXPECT_EQ(At(29, 10), 2U);
    EXPECT_EQ(At(4, 4), BACKGROUND);
}

TEST_F(CompositorTest, CallbacksSeeTheLayersBelowAndHiddenLayersHearNothing) {
    StartBareScreen();
    static std::vector<std::pair<LayerEvent, UINT32>> heard;
    DrawBlock({0, 0, 4, 4}, 1);
    const LayerPtr listener = AddBlock({0, 0, 4, 4}, TransparentKey);
    listener->Callback = [](Layer& layer, LayerEvent event) {
        heard.emplace_back(event, gGraphicScreenContext->ComposeBuffer.View().At({})->Value);
        HideLayerOnFlush(layer, event);
    };
    DrawBlock({0, 0, 4, 4}, 2);
    ComposeAndFlush();
    ComposeAndFlush();
    EXPECT_EQ(heard, (decltype(heard){{LAYER_EVENT_DRAWN, 1}, {LAYER_EVENT_FLUSHED, 2}}));
}

TEST_F(CompositorTest, ScreenStopsCleanlyWhateverIsLeftOnIt) {
    static UINT64 period = 0;
    static EFI_TIMER_ARCH_PROTOCOL timer{.SetTimerPeriod = [](EFI_TIMER_ARCH_PROTOCOL*, UINT64 value) EFIAPI {
        period = value;
        return EFI_SUCCESS;
    }};
    ASSERT_EQ(InstallOnNewHandle(timer), EFI_SUCCESS);
    StartBareScreen({1920, 1200});
    EXPECT_EQ(period, 9999U);
    EXPECT_EQ(gGraphicScreenContext->RowHeight, 32);
    const LayerPtr survivor = AddBlock({0, 0, 4, 4}, 1);
    DrawBlock({0, 0, 4, 4}, 2);
    FreeGraphicScreenContext();
    EXPECT_FALSE(survivor->IsListed());
    EXPECT_EQ(Pointer.Overlay, nullptr);
    EXPECT_EQ(period, 549183U);
    DrawBlock({0, 0, 4, 4}, 2);
    ComposeAndFlush();

    StartBareScreen({1280, 800});
    EXPECT_EQ(gGraphicScreenContext->RowHeight, 22);
    AddLayer(*survivor);
    ComposeAndFlush();
    EXPECT_EQ(At(0, 0), 1U);
}

TEST_F(CompositorTest, StartFailsWithoutMemoryOrDisplayAndLeavesNothing) {
    for (const int failing : {1, 2, 3}) {
        Machine.Pool.Allocations.FailNth(failing);
        EXPECT_EQ(CreateGraphicScreenContext(), EFI_OUT_OF_RESOURCES);
    }
    gGraphicsOutput = nullptr;
    EXPECT_EQ(CreateGraphicScreenContext(), EFI_UNSUPPORTED);
    EXPECT_EQ(gGraphicScreenContext, nullptr);
}

TEST_F(CompositorTest, CursorGoesToTheScreenButNotIntoTheShownBuffer) {
    Pointer.HasCursor = true;
    StartBareScreen();
    MovePointerTo({1022, 766});
    DrawBlock({1000, 700, 100, 100}, 1);
    ComposeAndFlush();
    EXPECT_EQ(At(1023, 767), 0xFFFFFFU);
    EXPECT_EQ(At(1021, 767), 1U);
    EXPECT_EQ(gGraphicScreenContext->ShownBuffer.View().At({1023, 767})->Value, 1U);

    Machine.Events.Advance(60ms);
    EXPECT_EQ(Pointer.TimerTicks, 2);
    EXPECT_EQ(Pointer.Overlay->Paused, 0);
    Pointer.Overlay->Paused = 1;
    ComposeAndFlush();
    EXPECT_EQ(Pointer.Overlay->Paused, 1);
}

TEST_F(CompositorTest, SmallModeShowsAViewportThatFollowsThePointer) {
    StartBareScreen({800, 600});
    EXPECT_EQ(Pointer.Range, (Rect{0, 0, 1024, 768}));
    DrawBlock({790, 0, 234, 10}, 1);
    for (const auto& [x, viewport] : {std::pair{780, 0}, {781, 224}, {244, 224}, {243, 0}}) {
        MovePointerTo({x, 100});
        ComposeAndFlush();
        EXPECT_EQ(At(789 - viewport, 0), BACKGROUND) << x;
        EXPECT_EQ(At(790 - viewport, 0), 1U) << x;
    }
    StopPointer();
    ComposeAndFlush();

    FreeGraphicScreenContext();
    ASSERT_EQ(CreateGraphicScreenContext(ScreenExtent::VideoMode), EFI_SUCCESS);
    DrawBlock({700, 500, 500, 500}, 2);
    EXPECT_EQ(PixelsSentByFlush(), 100U * 100);
}

TEST_F(CompositorTest, PointerReadingsTellMovesFromEvents) {
    PointerState state;
    EXPECT_EQ(ReadPointerState(state), EFI_UNSUPPORTED);
    StartBareScreen();
    Pointer.Click({5, 6});
    ASSERT_EQ(ReadPointerState(state), EFI_SUCCESS);
    EXPECT_TRUE(state.Moved && state.Position == (Point{5, 6}) && state.EventCode == POINTER_EVENT_NONE);
    ASSERT_EQ(ReadPointerState(state), EFI_SUCCESS);
    EXPECT_TRUE(!state.Moved && state.EventCode == POINTER_EVENT_CLICK);
}

TEST_F(CompositorTest, FirstPopupBlursTheScreenAndItsCopyPutsItBack) {
    StartBareScreen();
    DrawBlock({100, 100, 50, 50}, 0xFFFFFF);
    ComposeAndFlush();
    const PixelBuffer sharp = *PixelBuffer::CopyOf(gGraphicScreenContext->ShownBuffer);
    PixelBuffer blurred = *PixelBuffer::CopyOf(sharp);
    blurred.View().Plot({900, 300}, 0xFF0000);
    ASSERT_EQ(BoxBlur(blurred, {5, 5}), EFI_SUCCESS);
    blurred.View().Plot({900, 400}, 0x00FF00);
    struct : BackdropPainter {
        void PaintIntoBackdrop(Surface backdrop) override {
            backdrop.Plot({900, 300}, 0xFF0000);
            DrawBlock({900, 400, 1, 1}, 0x00FF00);
        }
    } helpPane;
    gGraphicScreenContext->HelpPanePainter = &helpPane;

    const UINTN poolBefore = Machine.Pool.LiveBytes();
    LayerPtr saved = OpenPopupBackdrop();
    EXPECT_TRUE(Shows(blurred));
    // The screen keeps the blur, and only the sharp copy stays in memory.
    EXPECT_LT(Machine.Pool.LiveBytes() - poolBefore,
              sharp.View().Width() * sharp.View().Height() * sizeof(Pixel) * 5 / 4);
    EXPECT_EQ(OpenPopupBackdrop(), nullptr);
    EXPECT_EQ(gOpenPopupCount, 2U);
    AddOneShotLayer(std::move(saved));
    ComposeAndFlush();
    EXPECT_TRUE(Shows(sharp));
}

TEST_F(CompositorTest, LinesAndSeparatorsLieWhereTheyAreAskedFor) {
    StartBareScreen();
    ASSERT_EQ(CreateLineLayer({10, 20}, {4, 20}, 1), EFI_SUCCESS);
    EXPECT_EQ(PixelsSentByFlush(), 7U);
    EXPECT_EQ(At(4, 20), 1U);
    ASSERT_EQ(CreateSeparatorLayer({30, 100, 10, 24}), EFI_SUCCESS);
    EXPECT_EQ(PixelsSentByFlush(), 40U);
    EXPECT_EQ(At(30, 111), BlendPixel(0xCC1F16, BACKGROUND, 0x8F).Value);
}

TEST_F(CompositorTest, OnlyAWellFormedReferenceDrawsAPictureAndEachIsReadOnce) {
    StartBareScreen();
    // A 24-bit BMP file of one pixel.
    std::vector<UINT8> file(58);
    for (const auto& [offset, value] : {std::pair<int, int>{0, 'B'},
                                        {1, 'M'},
                                        {2, 58},
                                        {10, 54},
                                        {14, 40},
                                        {18, 1},
                                        {22, 1},
                                        {26, 1},
                                        {28, 24},
                                        {54, 7}}) {
        file[offset] = value;
    }
    Machine.Volume.AddRawSection("01234567-89AB-CDEF-0A1B-2C3D4E5F6071"_guid, file);

    EXPECT_EQ(CreateFfsImageLayer({}, u"ffsguid:01234567-89AB-CDEF-0A1B-2C3D4E5F6071"), EFI_UNSUPPORTED);
    for (const StringView bad :
         {u"FFSGUID:", u"FFSGUID:01234567-89AB-CDEF-0A1B-2C3D4E5F607", u"FFSGUID:01234567-89AB-CDEF-0A1B-2C3D4E5F60711",
          u"FFSGUID:01234567089AB-CDEF-0A1B-2C3D4E5F6071", u"FFSGUID:11234567-89AB-CDEF-0A1B-2C3D4E5F6071"}) {
        EXPECT_EQ(CreateFfsImageLayer({}, bad), EFI_SUCCESS);
    }
    EXPECT_EQ(PixelsSentByFlush(), 0U);

    for (const int x : {3, 5}) {
        EXPECT_EQ(CreateFfsImageLayer({x, 0}, u"FFSGUID:01234567-89ab-CDEF-0A1B-2C3D4E5F6071"), EFI_SUCCESS);
        ComposeAndFlush();
        EXPECT_EQ(At(x, 0), 7U);
        Machine.Volume.Reads.FailAlways();
    }
}

} // namespace
