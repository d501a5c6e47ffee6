// A button of the fan tuning screen, which paints its face over the window behind it.
#pragma once

#include "tools/fan/fan_focus.h"
#include "tools/fan/screen_canvas.h"
#include "widgets/button.h"

struct FanButtonFonts {
    FontSize Normal;
    FontSize Focus;
};

struct FanButtonLook {
    bool operator==(const FanButtonLook&) const = default;

    bool Enabled = true;
    bool Chosen = false;
    bool Focused = false;
};

class FanButton : public Button {
public:
    // The window's picture must outlast the drawing.
    FanButton(FanFocus element, ScreenCanvas window, Rect area, StringView caption, FanButtonFonts fonts);

    EFI_STATUS Show(FanButtonLook look);
    // Where the pointer covers nothing of the caption.
    Point PointerRest() const;
    // Discard, Apply or Exit.
    bool IsCommand() const { return Element.Area >= FAN_FOCUS_DISCARD; }

    const FanFocus Element;

private:
    EFI_STATUS PaintFace(FanButtonLook look);
    Color CaptionColor(FanButtonLook look) const;

    ConstSurface Backdrop;
    // Part of the face, where it shares a baseline with its neighbours.
    String Label;
    FanButtonFonts Fonts;
    std::optional<FanButtonLook> Painted;
};

using FanButtons = std::vector<std::unique_ptr<FanButton>>;

// All of them: fans, modes, sources, Discard, Apply and Exit, with fonts that fit their captions.
Result<FanButtons> CreateFanButtons(const FanRecords& records, ScreenCanvas window);
