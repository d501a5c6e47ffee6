// A window: a tinted, blurred copy of the screen behind it, with a shadow, a title and a close button. It is painted
// once, at its first Draw; derived classes draw their content over it.
#pragma once

#include "widgets/button.h"
#include "widgets/dialog_look.h"
#include "widgets/popup_count.h"

enum PanelStyle : UINT32 {
    // Without it the panel is a flat rectangle with an outline, and has neither title nor close button.
    PANEL_FRAMED = 0x001,
    PANEL_TITLE = 0x002,
    PANEL_CLOSE_BUTTON = 0x008,
    // The close button stands at CloseButtonPosition and not in the top right corner.
    PANEL_CLOSE_BUTTON_PLACED = 0x010,
    PANEL_TINT = 0x020,
    PANEL_INNER_AREA = 0x040,
    PANEL_SHADOW = 0x080,
    // Counts as an open popup, and the first of those blurs the screen.
    PANEL_POPUP = 0x100,
};
constexpr UINT32 DEFAULT_PANEL_STYLE =
    PANEL_FRAMED | PANEL_TITLE | PANEL_CLOSE_BUTTON | PANEL_TINT | PANEL_INNER_AREA | PANEL_SHADOW | PANEL_POPUP;
// For a box that only the work it shows may close.
constexpr UINT32 UNCLOSABLE_PANEL_STYLE = DEFAULT_PANEL_STYLE & ~PANEL_CLOSE_BUTTON;

class Panel : public Control {
public:
    explicit Panel(DialogLook look);
    // Draws nothing: a panel that is not closed first stays on the screen.
    ~Panel() override = default;

    EFI_STATUS Draw() override;
    // CLOSE_LOOP when the close button is clicked.
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool /*focus*/) override { return true; }

    // Before the first Draw.
    void SetStyle(UINT32 style) { Style = style; }

    // Puts back what was under the window, and flushes. A later Draw opens it again.
    void Close();

    // The size, cut down to where a panel and its shadow fit on the screen.
    static Size LimitToScreen(Size size);
    Rect AreaWithShadow() const;

    String Title;

protected:
    static Rect ScreenBounds();
    bool Has(UINT32 style) const { return (Style & style) == style; }
    // Limits the size as above.
    void CenterOnScreen(Size size);

    UINT32 Style = DEFAULT_PANEL_STYLE;
    Color TintColor;
    Color OutlineColor;
    Color InnerColor;
    Color TitleColor;
    FontSize TitleFont;
    Point CloseButtonPosition;
    // No pixels until the first Draw.
    Layer PanelLayer;

private:
    void SaveBackground();
    EFI_STATUS PaintFramed(Surface picture, Rect window) const;
    EFI_STATUS PaintTitle(Surface picture) const;
    EFI_STATUS Paint();
    EFI_STATUS DrawCloseButton();

    LayerPtr Backdrop;
    PopupCount Popup{PopupCount::Later{}};
    Button CloseButton;
};
