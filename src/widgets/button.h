// A rectangle that shows a face, an icon and a caption, lights up under the pointer, and calls its owner when it is
// clicked or Enter is pressed on it. The face is a picture, one that the owner paints, or else a painted shape.
#pragma once

#include "graphics/layer.h"
#include "graphics/shape_painter.h"
#include "widgets/control.h"

#include <functional>

enum ButtonState : UINT32 {
    BUTTON_HOVER = 0x1,
    BUTTON_PRESSED = 0x2,
    // Greyed, and deaf to every action.
    BUTTON_DISABLED = 0x4,
    // The face is blurred under the icon and the caption.
    BUTTON_BLURRED = 0x20000,
};

// A format is the SHAPE_ flags of a painted face together with these, of which the first that is set decides. Without
// any, the icon is not drawn and the caption is centred.
constexpr UINT32 BUTTON_IMAGE_LEFT = 0x100000;
constexpr UINT32 BUTTON_IMAGE_RIGHT = 0x200000;
constexpr UINT32 BUTTON_IMAGE_ABOVE_TEXT = 0x400000;
constexpr UINT32 BUTTON_IMAGE_BELOW_TEXT = 0x800000;
constexpr UINT32 BUTTON_IMAGE_CENTRE = 0x1000000;
constexpr UINT32 BUTTON_TEXT_AT_OFFSET = 0x4000000;

struct ButtonFormats {
    UINT32 Normal = BUTTON_IMAGE_CENTRE | SHAPE_STEP_DOWN | SHAPE_ROUNDED;
    UINT32 Focus = BUTTON_IMAGE_CENTRE | SHAPE_STEP_DOWN | SHAPE_ROUNDED | SHAPE_INNER_OUTLINE;
    UINT32 Pressed = BUTTON_IMAGE_CENTRE | SHAPE_STEP_DOWN | SHAPE_ROUNDED;
};

struct ButtonPalette {
    Color Outline = 0x3F3F3F;
    Color InnerOutline = 0xF24B4B;
    Color Glyph = 0x3F3F3F;
    Color FaceDisabled = 0x260003;
    Color FaceFocus = 0xD30606;
    Color FacePressed = 0xD30606;
    Color FaceNormal = 0x4A0202;
    Color Text = 0xC8C8C8;
    Color TextFocus = 0xF0F0F0;
};

// The focus face also shows under the pointer.
enum class ButtonFace : UINT8 { Normal, Focus, Pressed };

enum class ButtonGlyph : UINT8 { ArrowDown, ArrowUp, ArrowLeft, ArrowRight, Cross };

class Button : public Control {
public:
    Button();

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // A button without a callback cannot be activated.
    void SetCallback(std::function<void(ActionRecord&)> callback) { Callback = std::move(callback); }
    // For an owner that would rather look at Clicked after HandleAction.
    void MarkButtonClicked();

    // One to three pictures in the order of ButtonFace; the button takes their size. If the first is missing, it
    // keeps its size and paints a shape.
    void SetFaces(std::initializer_list<Artwork> faces);
    // One to three transparent faces of the given size, which the button takes, for the owner to paint through Face.
    EFI_STATUS AllocateFaces(Size size, int count);
    // Empty if the button has no such face. The next Draw shows what has been painted.
    Surface Face(ButtonFace face);

    // The icon. Pixels of the key colour are left out. `pixels` must outlive the button.
    void SetIcon(ConstSurface pixels);
    void SetIcon(const Artwork& picture);
    // In the palette's glyph colour.
    void SetIcon(ButtonGlyph glyph);

    // Of a caption with colour codes only the first segment shows.
    void SetText(StringView text);
    void SetTextOffset(Point offset);
    void SetFont(FontSize font);
    void SetTextFormat(const ButtonFormats& formats);
    void SetPalette(const ButtonPalette& palette);
    void SetState(UINT32 flags, bool set);

    bool Is(ButtonState flag) const { return (State & flag) != 0; }
    const String& Text() const { return Caption; }
    const ButtonFormats& TextFormat() const { return Formats; }
    const ButtonPalette& Palette() const { return Colors; }
    // For an owner that blends or flushes the button in a way of its own. Choose the faces first.
    Layer& OwnLayer() { return Picture; }

    // Cleared by every HandleAction.
    bool Clicked = false;

private:
    bool IsLit() const { return HasFocus || Is(BUTTON_HOVER); }
    ButtonFace CurrentLook() const;
    EFI_STATUS Paint();
    void PaintShape(UINT32 format);
    EFI_STATUS PaintIconAndCaption(UINT32 format);
    EFI_STATUS SetHover(bool hover);
    EFI_STATUS Activate(ActionRecord& action);

    Layer Picture;
    std::array<PixelBuffer, 3> Faces;
    int FaceCount = 0;
    ConstSurface Icon;
    PixelBuffer OwnIcon;
    String Caption;
    Point TextOffset;
    FontSize Font;
    ButtonFormats Formats;
    ButtonPalette Colors;
    UINT32 State = 0;
    std::function<void(ActionRecord&)> Callback;
};
