// The picture of a text-entry field.
#pragma once

#include "graphics/font_size.h"
#include "graphics/geometry.h"
#include "graphics/image.h"
#include "uefi/status.h"

#include <optional>

struct EditField {
    // A field with the frame picture takes the size of that.
    Rect Area;
    StringView Text;
    FontSize Font;
    // The field takes input.
    bool Active = false;
    // Otherwise the text is shown selected.
    bool Editing = false;
    UINTN CaretIndex = 0;
    bool ShowCaret = false;
    bool UseImage = false;
    // With the picture: a console colour for the text, or 0.
    UINT8 ColorIndex = 0;
    // The text stands for a secret and is kept out of the trace of drawn texts.
    bool Masked = false;
};

// The few pixels of a drawn field that the caret covers, with it and without it, so that a blink draws nothing else.
class FieldCaret {
public:
    FieldCaret(Point position, PixelBuffer shown, PixelBuffer hidden)
        : Position{position}, Shown{std::move(shown)}, Hidden{std::move(hidden)} {}

    // As a one-shot layer.
    EFI_STATUS Draw(bool shown) const;

private:
    Point Position;
    PixelBuffer Shown;
    PixelBuffer Hidden;
};

// As a one-shot layer. With `caret`, that gets where the caret of a field that takes input stands; it is left empty
// where the field lets what lies below show through the caret's place.
EFI_STATUS DrawEditField(const EditField& field, std::optional<FieldCaret>* caret = nullptr);
