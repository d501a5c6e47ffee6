// The framed, often translucent surface that tiles, lists and tool screens are made of. It has up to three faces and a
// caption, and reacts to the pointer and to Enter. Set its area, style and colours first, and then its faces.
#pragma once

#include "widgets/balloon_label.h"
#include "widgets/button.h"
#include "widgets/popup_count.h"

enum PanelButtonStyle : UINT32 {
    PANEL_BUTTON_CAPTION = 0x1,
    // Under the caption and the text of the balloon.
    PANEL_BUTTON_SHADOW = 0x2,
    PANEL_BUTTON_OUTLINE = 0x10,
    // Only together with the outline.
    PANEL_BUTTON_INNER_OUTLINE = 0x20,
    // Faces of one colour, whatever the FaceStyle.
    PANEL_BUTTON_PLAIN_FACE = 0x40,
    // From left to right, or else from top to bottom.
    PANEL_BUTTON_GRADIENT_A = 0x100,
    PANEL_BUTTON_GRADIENT_B = 0x200,
    // The face is laid over the background with FaceAlpha.
    PANEL_BUTTON_BLEND = 0x400,
    // All of a face in its outline colour.
    PANEL_BUTTON_SOLID = 0x800,
    // The caption also shows in a balloon at BalloonPosition.
    PANEL_BUTTON_BALLOON = 0x1000,
};

// Of each direction the first that is set decides. Without any, the caption stands in the top left corner.
enum CaptionAlignmentFlags : UINT32 {
    CAPTION_CENTER_X = 0x1,
    CAPTION_RIGHT = 0x2,
    CAPTION_OFFSET_X = 0x4,
    CAPTION_CENTER_Y = 0x20,
    CAPTION_BOTTOM = 0x10,
    CAPTION_OFFSET_Y = 0x40,
};

struct FaceColors {
    static constexpr FaceColors Plain(Color fill, Color caption) { return {fill, fill, fill, fill, fill, caption}; }

    Color Outline = 0;
    Color Inner = 0;
    // The fill, or the start of a gradient; its end; and the end of the lower one of two bands.
    Color Fill = 0;
    Color End = 0;
    Color LowerEnd = 0;
    Color Caption = 0;
};

// In the order of ButtonFace.
using PanelButtonColors = std::array<FaceColors, 3>;

constexpr PanelButtonColors EASY_MODE_PANEL_COLORS = {
    FaceColors::Plain(0x1D1D1D, 0xFF781E),
    FaceColors::Plain(0x574008, 0xFF781E),
    FaceColors::Plain(0x1E1E1E, 0xFF781E),
};

enum class FaceStyle : UINT8 { Shape, TwoBands };

// What shows through a translucent face, and is put back by Close.
enum class PanelBackground : UINT8 {
    // What the screen showed before the panel was first drawn at its place.
    Screen,
    // The screen's background layer as it is at each repaint.
    BackgroundLayer,
};

constexpr UINT8 AlphaOfTransparency(int percent) {
    return static_cast<UINT8>((100 - std::clamp(percent, 0, 100)) * 255 / 100);
}

// It counts as an open popup from its construction until it is closed or destroyed.
class PanelButton : public Pressable {
public:
    PanelButton();

    // Repaints only after a change or an Invalidate.
    EFI_STATUS Draw() override;
    void SetPosition(Point position) override;

    // Puts back what the panel and its balloon covered, and flushes. The destructor draws nothing.
    void Close();

    // These three show at the next repaint, and do not ask for one.
    void SetCaption(StringView text) { CaptionText = text; }
    void SetCaptionOffset(Point offset) { CaptionOffset = offset; }
    void SetCaptionFont(FontSize font) { CaptionFont = font; }
    const String& Caption() const { return CaptionText; }

    // Also makes the shadow black.
    void SetColors(const PanelButtonColors& colors);
    // Paints one to three faces with the size, style and colours in force. One for which there is no memory is left
    // out.
    void SetFaces(int count, FaceStyle style = FaceStyle::Shape);
    // For the owner to paint on; empty if there is no such face. The next Draw repaints.
    Surface Face(ButtonFace face);

    // For an owner that paints on the picture, and so never has it painted again: its faces are in it for good.
    void ReleaseFaces() { Faces = {}; }
    // For a while in which the panel is not drawn: frees its picture, which the next Draw paints anew. The panel keeps
    // its place among the layers.
    void GiveBackPicture();

    // Whether the next Draw keeps the picture, and with it all that the owner has painted into OwnLayer.
    bool IsDrawn() const { return Drawn; }
    // It has pixels from the first Draw on.
    Layer& OwnLayer() { return Picture; }

    UINT32 Style = PANEL_BUTTON_PLAIN_FACE;
    UINT32 CaptionAlignment = 0;
    UINT8 FaceAlpha = 0;
    Color ShadowColor = 0;
    PanelBackground BackgroundSource = PanelBackground::Screen;
    // On the screen.
    Point BalloonPosition;

private:
    bool Has(UINT32 style) const { return (Style & style) == style; }
    UINTN CurrentFace() const { return static_cast<UINTN>(FaceAmong(FaceCount)); }
    UINT32 ShapeFlags() const;
    // A face of one colour, which is kept as a single row until the owner asks to paint on it.
    bool IsFlat() const;
    bool IsRowFace(UINTN index) const { return Faces[index].Height() == 1 && FaceExtent.Height > 1; }
    Result<PixelBuffer> BuildRowFace(const FaceColors& colors) const;
    Result<PixelBuffer> BuildFace(const FaceColors& colors, FaceStyle style) const;
    // Empty unless the background layer shows through the panel.
    ConstSurface BackgroundLayerUnder() const;
    // What a translucent face is laid over; empty if there is nothing.
    ConstSurface Background() const;
    void SaveBackground();
    EFI_STATUS Paint();
    void BlendFace();
    Point CaptionPosition(Size text, int shadow) const;
    EFI_STATUS PaintCaption();
    EFI_STATUS DrawBalloon();

    PopupCount Popup;
    Layer Picture;
    LayerPtr SavedBackground;
    BalloonLabel Balloon;
    std::array<PixelBuffer, 3> Faces;
    // The size of the panel when its faces were built.
    Size FaceExtent;
    int FaceCount = 0;
    PanelButtonColors Colors;
    String CaptionText;
    Point CaptionOffset;
    FontSize CaptionFont;
};
