/*
 * Sets up the drawing code without the rest of the driver. The constructor supplies font files and
 * the display, StartBareScreen builds two layers and binds the pointer, and the destructor frees
 * the global screen and fonts.
 */
#include "tests/host/support/graphics_test.h"

#include "graphics/compositor.h"
#include "graphics/fonts.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/graphics_output.h"
#include "graphics/pointer.h"
#include "tests/host/support/generated_volume.h"

namespace host {

GraphicsTest::GraphicsTest() {
    AddGeneratedFiles(Machine.Volume);
    gGraphicsOutput = &Machine.Display.Protocol;
}

GraphicsTest::~GraphicsTest() {
    FreeGraphicScreenContext();
    UnloadFonts();
}

void GraphicsTest::StartBareScreen(Size mode) {
    // The resolution comes first, because the context and the background take their size from it.
    Machine.Display.SetResolution(mode.Width, mode.Height);
    ASSERT_EQ(CreateGraphicScreenContext(), EFI_SUCCESS);
    ASSERT_EQ(LoadFonts(), EFI_SUCCESS);
    GraphicScreenContext& screen = *gGraphicScreenContext;
    screen.BackgroundLayer = *CreateLayer({}, *AllocatePixels(screen.ScreenSize, BACKGROUND), BLEND_OPAQUE);
    screen.PopupBackdropLayer = *CreateLayer({}, PixelBuffer{}, BLEND_OPAQUE);
    for (Layer* layer : {screen.BackgroundLayer.get(), screen.PopupBackdropLayer.get()}) {
        layer->Callback = HideLayerOnFlush;
        AddLayer(*layer);
    }
    // This layer has no pixels yet, so it stays out of the first picture.
    screen.PopupBackdropLayer->Visible = false;
    StartPointer();
    ASSERT_EQ(BindPointerOverlay(screen.Pointer), EFI_SUCCESS);
    ComposeAndFlush();
    // Forgets the first flush, so that a test counts only what its own drawing sends.
    Machine.Display.PixelsSent = 0;
}

} // namespace host
