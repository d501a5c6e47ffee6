// The picture of a text-entry field.
#pragma once

#include "graphics/font_size.h"
#include "graphics/geometry.h"
#include "uefi/status.h"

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

// As a one-shot layer.
EFI_STATUS DrawEditField(const EditField& field);
