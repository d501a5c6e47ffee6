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
    LayerPtr saved = CopyBackgroundToLayer(backdrop.Area());
    // A blur that could not be taken back would stay behind when the popup closes.
    if (!saved) {
        return nullptr;
    }
    backdrop.Pixels.View().Copy(saved->Pixels);
    if (gBackdropShowsHelpPane && screen->PaintHelpPaneIntoBackdrop != nullptr) {
        screen->PaintHelpPaneIntoBackdrop(backdrop.Pixels);
    }
    Ignore(BoxBlur(backdrop.Pixels, {5, 5}));
    backdrop.Visible = true;
    ComposeAndFlush();
    return saved;
}
