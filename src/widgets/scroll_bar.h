// The vertical scroll bar of lists, texts and pages. Its owner keeps the position: the bar reports what the pointer
// asks for, and is told what is visible before it is drawn.
#pragma once

#include "widgets/button.h"

enum ScrollCode : UINT8 {
    SCROLLBAR_LINE_UP = 1,
    SCROLLBAR_LINE_DOWN = 2,
    // A click above the thumb or a drag upwards; the value is the new top of the thumb.
    SCROLLBAR_THUMB_TOP = 3,
    // A click below the thumb or a drag downwards; the value is the new bottom of the thumb.
    SCROLLBAR_THUMB_BOTTOM = 4,
    // A drag has reached an end of the track; the value is the bottom of the thumb there.
    SCROLLBAR_THUMB_AT_END = 6,
};

struct ScrollBarEvent {
    ScrollCode Code;
    // In pixels from the top of the track.
    int Value = 0;
};

class ScrollBar : public Control {
public:
    ScrollBar();

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;
    bool SetFocus(bool focus) override { return StoreFocus(focus); }
    void SetPosition(Point position) override;
    void SetDimensions(Size size) override;
    void SetCallback(std::function<void(ScrollBarEvent)> callback) { Callback = std::move(callback); }

    // The first and the last visible one of `total` entries, in whatever unit the owner counts.
    void SetView(int start, int end, int total);
    // The entry that lies `offset` pixels down the track.
    int EntryAt(int offset) const;

    int TrackLength() const { return Track().Height; }
    int ThumbHeight() const { return Thumb().Height; }
    bool IsDragging() const { return Dragging; }
    void EndDrag() { Dragging = false; }

private:
    Rect Track() const;
    Rect Thumb() const;
    void PlaceArrows();
    void Send(ScrollBarEvent event) const;
    // Returns the position that it took the pointer to have.
    int FollowDrag(int y) const;
    bool ClickTrack(Point pointer) const;

    Button UpButton;
    Button DownButton;
    std::function<void(ScrollBarEvent)> Callback;
    int ViewStart = 0;
    int ViewEnd = 0;
    int Total = 0;
    bool ThumbHot = false;
    bool Dragging = false;
    // From the top of the thumb to where the pointer took hold of it.
    int DragOffset = 0;
    int LastPointerY = 0;
};
