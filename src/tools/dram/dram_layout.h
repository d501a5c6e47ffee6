// Where the parts of the DRAM timing editor stand, and their colours. Positions count from the corner of its panel.
#pragma once

#include "graphics/font_size.h"
#include "graphics/geometry.h"
#include "graphics/pixel.h"
#include "widgets/dialog_look.h"

#include <array>

struct DramSlotFaceColors {
    Color Outline;
    Color FirstShadow;
    Color Fill;
};

struct DramColors {
    // The two ends of the background's gradients.
    Color BackA;
    Color BackB;
    Color Title;
    Color Label;
    Color Value;
    Color Divider;

    DramSlotFaceColors SlotFace;
    DramSlotFaceColors SlotHoverFace;
    Color SlotText;
    Color SlotHoverText;
    Color ListFace;
    Color ListText;
    Color ListBarTop;
    Color ListBarBottom;

    Color GridOutline;
    Color GridInnerOutline;
    Color TimingLine;
    Color SetLine;
    // Of the value sets and the timings.
    Color Name;
    Color NameShadow;
    Color SetFocus;
};

struct DramTimingLayout {
    // These two on the screen.
    Rect Panel;
    Point Balloon;
    // Of the caption, the labels, the slot list, the Ok button and the note.
    FontSize Font;

    // The left column. Its gradient ends in that row, and is mirrored in the lower half.
    int LeftWidth;
    int LeftGradient;
    int TitleY;
    FontSize TitleFont;
    int SlotButtonY;
    Size SlotButton;
    FontSize SlotFont;
    Size ListItem;
    // The first line about the module, from its bullet to its underline.
    Rect InfoLine;
    int InfoGap;
    int ValueOffsetY;
    FontSize ValueFont;

    // The grid with its names is centred to the right of the divider, and in its height.
    Rect Divider;
    Size Cell;
    // Of the cells and the names of the value sets.
    FontSize CellFont;
    FontSize SetFocusFont;
    FontSize TimingNameFont;
    int NameGap;
    int SetNameGap;

    Point Ok;
    Point Note;
    DramColors Colors;
};

// For the screen's size, and for easy mode or the advanced pages.
const DramTimingLayout& CurrentDramLayout(DialogLook look);
