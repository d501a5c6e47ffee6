// The state of the one graphic screen: its buffers, layers, pictures and layout. It is made and freed several times in
// a boot, for the password prompt, the boot menus, setup and the firmware update.
#pragma once

#include "graphics/image_files.h"
#include "graphics/layer.h"
#include "graphics/layout_metrics.h"
#include "graphics/text_bitmap.h"
#include "protocols/mouse_pointer.h"

// A smaller video mode shows a part of a virtual screen of this size.
constexpr Size MINIMUM_SCREEN_SIZE = {1024, 768};

constexpr Size AtLeastMinimumScreen(Size mode) {
    return {std::max(mode.Width, MINIMUM_SCREEN_SIZE.Width), std::max(mode.Height, MINIMUM_SCREEN_SIZE.Height)};
}

// Lets the setup screen put its help pane into the popup backdrop before that is blurred. Layers that it adds lie above
// the backdrop and stay sharp.
class BackdropPainter {
public:
    virtual void PaintIntoBackdrop(Surface backdrop) = 0;

protected:
    ~BackdropPainter() = default;
};

struct GraphicScreenContext {
    Rect Bounds() const { return Rect::Of(ScreenSize); }
    bool IsVirtualScreen() const { return ScreenSize != ModeSize; }
    // The part of the screen that the video mode shows.
    Rect Viewport() const { return Rect::At({static_cast<int>(ViewportX), static_cast<int>(ViewportY)}, ModeSize); }

    // Takes the picture for what the screen shows, although it has not been sent yet, so that controls can copy their
    // background from it. The next flush sends all of its layers whole.
    void SeedShownBuffer(ConstSurface picture);

    Size ScreenSize;
    Size ModeSize;
    UINT32 ViewportX = 0;
    UINT32 ViewportY = 0;

    // What the visible layers are blended into. It is never cleared: a layer that is hidden or gone stays on the
    // screen until another covers it. Its top bytes are zero, as is all that the compositor writes there. Each flush
    // copies what it has composed into ShownBuffer where the two differ, so between two flushes they are equal unless
    // ScreenUnknown; the compositor relies on that.
    PixelBuffer ComposeBuffer;
    // What the screen shows, without the cursor. Only the compositor and SeedShownBuffer write to it.
    PixelBuffer ShownBuffer;
    // The screen may differ from ShownBuffer, so that comparing with it cannot tell what has to be sent.
    bool ScreenUnknown = true;
    PointerOverlay Pointer{};

    LayerList Layers;
    // The two full-screen layers at the bottom, put here by whoever starts the screen. Making the background visible
    // asks for a full repaint.
    LayerPtr BackgroundLayer;
    LayerPtr PopupBackdropLayer;
    BackdropPainter* HelpPanePainter = nullptr;

    ImageCache Images;
    RenderedLines TextLines;
    // Never null.
    const LayoutMetrics* Layout = nullptr;
    FontSize Font;
    int RowHeight = 0;
    // Of the texts whose size depends on the language. It starts as that of the first language.
    FontSize LanguageFont;
};

// Null while no graphic screen is up.
extern GraphicScreenContext* gGraphicScreenContext;

enum class ScreenExtent {
    AtLeastMinimum,
    // No virtual screen, however small the mode; for a screen that lays itself out. It also speeds up the timer tick.
    VideoMode,
};

// For the current video mode, with the layout and fonts sizes that suit it. EFI_UNSUPPORTED without graphics output,
// EFI_ALREADY_STARTED if there is a context.
EFI_STATUS CreateGraphicScreenContext(ScreenExtent extent = ScreenExtent::AtLeastMinimum);

// Also stops a pointer that still draws through the context, and slows the timer tick down again. Lasting layers that
// are still listed are unlinked and stay with their owners.
void FreeGraphicScreenContext();

// The layout of the graphic screen; the 1024 x 768 one while there is none.
const LayoutMetrics& CurrentLayout();
