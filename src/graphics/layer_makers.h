// One-shot layers of shapes, lines and pictures: each is added on top and is gone after the next flush.
#pragma once

#include "graphics/artwork.h"
#include "graphics/layer.h"

struct Shape;

EFI_STATUS CreateShapeLayer(Rect area, const Shape& shape);
EFI_STATUS CreateLineLayer(Point from, Point to, Color color);

// An engraved line across the middle of the box.
EFI_STATUS CreateSeparatorLayer(Rect box);

// A copy of the picture, blended by its alpha if it has one and else by the colour key. An empty one draws nothing.
EFI_STATUS CreateImageLayer(Point at, const ImageRecord& image);

// The same for a picture of the screen's cache, which the layer shows without a copy.
EFI_STATUS CreateCachedImageLayer(Point at, const Artwork& artwork);

// The mark in front of a row, at the left of a box and centred in its height.
EFI_STATUS CreateThemeIconLayer(Point box, int boxHeight);

// The picture that a text "FFSGUID:<guid>" names, or nothing if the name is bad. EFI_UNSUPPORTED for other texts.
EFI_STATUS CreateFfsImageLayer(Point at, StringView text);
