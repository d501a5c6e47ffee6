// The window of the board tools: a red band across the screen with glowing edges, an engraved title and a close
// button. A tool derives from it, and lets it draw and handle each action first.
#pragma once

#include "widgets/button.h"
#include "widgets/popup_count.h"

enum PopupFrameStyle : UINT8 {
    POPUP_FRAME_TITLE = 0x1,
    POPUP_FRAME_CLOSE_BUTTON = 0x2,
    // The close button stands at CloseButtonPosition and not in the top right corner.
    POPUP_FRAME_CLOSE_BUTTON_PLACED = 0x4,
    POPUP_FRAME_TITLE_UNDERLINE = 0x8,
    // Without it the body is all of the fill colour.
    POPUP_FRAME_GRADIENT = 0x10,
};

// It counts as an open popup from its construction until it is closed or destroyed.
class PopupFrame : public Control {
public:
    PopupFrame();

    EFI_STATUS Draw() override;
    // CLOSE_LOOP when the close button is used.
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool /*focus*/) override { return true; }
    // Its place is that of the layout.
    void SetPosition(Point /*position*/) override {}
    void SetDimensions(Size /*size*/) override {}

    // Puts back what was under the window, and flushes. The destructor draws nothing.
    void Close();

    void SetTitle(StringView title);
    const String& Title() const { return TitleText; }

    // Before the first Draw. Positions are on the screen.
    void SetTitlePosition(Point position) { TitlePosition = position; }
    void SetTitleFont(FontSize font) { TitleFont = font; }

protected:
    // The bare window from the first Draw on, for a tool to copy backgrounds from, or to paint on what never changes.
    Surface FramePicture() { return FrameLayer ? FrameLayer->Pixels.View() : Surface{}; }

    UINT8 Style = POPUP_FRAME_TITLE | POPUP_FRAME_CLOSE_BUTTON | POPUP_FRAME_GRADIENT;
    Point CloseButtonPosition;

private:
    bool Has(UINT8 style) const { return (Style & style) != 0; }
    EFI_STATUS BuildFrame();
    EFI_STATUS BuildTitle();
    EFI_STATUS BuildUnderline();
    EFI_STATUS DrawTitle();
    EFI_STATUS BuildCloseButton();

    PopupCount Popup;
    LayerPtr SavedBackground;
    LayerPtr FrameLayer;
    LayerPtr TitleLayer;
    LayerPtr TitleUnderlineLayer;
    Button CloseButton;
    String TitleText;
    Point TitlePosition;
    FontSize TitleFont;
    Color FillColour = 0xCC0606;
    Color FillEndColour = 0x3E0606;
};
