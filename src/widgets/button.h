// A rectangle that shows a face, an icon and a caption, lights up under the pointer, and calls its owner when it is
// clicked or Enter is pressed on it. The face is a picture, one that the owner paints, or else a painted shape.
#pragma once

#include "graphics/layer.h"
#include "graphics/shape_painter.h"
#include "widgets/pressable.h"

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

enum class ButtonGlyph : UINT8 { ArrowDown, ArrowUp, ArrowLeft, ArrowRight, Cross };

class Button : public Pressable {
public:
    Button();

    EFI_STATUS Draw() override;

    // One to three pictures in the order of ButtonFace; the button takes their size. If the first is missing, it
    // keeps its size and paints a shape.
    void SetFaces(std::initializer_list<Artwork> faces);
    // One to three transparent faces of the given size, which the button takes, for the owner to paint through Face.
    EFI_STATUS AllocateFaces(Size size, int count);
    // The face that shows its state.
    ConstSurface CurrentFace() const { return Faces[static_cast<UINTN>(FaceAmong(FaceCount))]; }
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

    const String& Text() const { return Caption; }
    const ButtonPalette& Palette() const { return Colors; }
    // For an owner that blends or flushes the button in a way of its own. Choose the faces first.
    Layer& OwnLayer() { return Picture; }

private:
    ButtonFace CurrentLook() const;
    EFI_STATUS Paint();
    void PaintShape(UINT32 format);
    EFI_STATUS PaintIconAndCaption(UINT32 format);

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
};
