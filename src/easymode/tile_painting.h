// What the tiles paint with: texts that fit their place in every language, pictures, and the faces of buttons.
#pragma once

#include "graphics/fitted_text.h"
#include "widgets/button.h"

constexpr Color TILE_TEXT_COLOR = 0xFAFAFA;
constexpr Color TILE_LABEL_COLOR = 0x9E724E;
// Of an empty slot or port, and of a fan that stands still.
constexpr Color TILE_ABSENT_COLOR = 0x787878;

// The faces that the frames and buttons of the dashboard have.
constexpr std::array TILE_FACES = {ButtonFace::Normal, ButtonFace::Focus};

// Gives the button a caption that is fitted and placed as by PaintText. The box counts from the button's corner.
void SetButtonCaption(Button& button, Rect box, StringView text, FontSize font, UINT32 alignment = TEXT_CENTER);

// By its alpha, if it has one.
void PaintImage(Surface surface, const ImageRecord& image, Point at);

// These two give a button that has been placed its two faces. The first keeps its size, and lets so many percent of the
// page's background show through; the second gives it the size of the pictures, which it lays over the background.
EFI_STATUS BuildDefaultButtonFaces(Button& button, int transparency = 0);
EFI_STATUS BuildImageButtonFaces(Button& button, const Artwork& normal, const Artwork& hover);

struct VerticalGradient {
    Color Top = 0;
    Color Bottom = 0;
};

// Paints an area of both faces; a button without faces gets them. `rows` is where in the area the colour changes.
EFI_STATUS PaintPanelIntoButtonFaces(Button& button, Rect area, VerticalGradient normal, VerticalGradient hover,
                                     GradientRange rows = {});

// For a tile's SetFocus: a button that loses the focus also forgets the pointer.
void SetButtonFocus(Button& button, bool focus);
