#include "graphics/popup_backdrop.h"

#include "graphics/blur.h"
#include "graphics/compositor.h"
#include "graphics/graphic_screen_context.h"

UINT32 gOpenPopupCount = 0;
bool gBackdropShowsHelpPane = true;

LayerPtr CopyBackgroundToLayer(Rect area) {
    if (gGraphicScreenContext == nullptr) {
        return nullptr;
    }
    LayerPtr layer = CreateLayer(area, BLEND_OPAQUE).value_or(nullptr);
    if (layer) {
        layer->Pixels.View().Copy(gGraphicScreenContext->ShownBuffer, -area.Origin());
    }
    return layer;
}

LayerPtr OpenPopupBackdrop() {
    GraphicScreenContext* screen = gGraphicScreenContext;
    if (gOpenPopupCount++ != 0 || screen == nullptr || !screen->PopupBackdropLayer) {
        return nullptr;
    }
    Layer& backdrop = *screen->PopupBackdropLayer;
    LayerPtr saved = CopyBackgroundToLayer(screen->Bounds());
    // A blur that could not be taken back would stay behind when the popup closes.
    if (!saved) {
        return nullptr;
    }
    auto blurred = PixelBuffer::CopyOf(saved->Pixels);
    if (!blurred) {
        return nullptr;
    }
    backdrop.Position = {};
    backdrop.Pixels = std::move(*blurred);
    if (gBackdropShowsHelpPane && screen->HelpPanePainter != nullptr) {
        screen->HelpPanePainter->PaintIntoBackdrop(backdrop.Pixels);
    }
    Ignore(BoxBlur(backdrop.Pixels, {5, 5}));
    backdrop.Visible = true;
    ComposeAndFlush();
    // Once sent, the blurred screen stays on the display, and nothing composes the backdrop again until the next
    // first popup, which blurs the screen anew.
    backdrop.Pixels = {};
    return saved;
}
