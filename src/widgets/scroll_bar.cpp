#include "widgets/scroll_bar.h"

#include "art/controls.h"
#include "graphics/image_files.h"

namespace {

// The caps of the hot thumb reach this far into the thumb's rectangle.
constexpr int CAP_OVERLAP = 2;
// However long the list, there is something to see and to take hold of.
constexpr int MINIMUM_THUMB_HEIGHT = 8;

int Scale(int value, int numerator, int denominator) {
    return denominator > 0 ? static_cast<int>(INT64{value} * numerator / denominator) : 0;
}

// Shows a column of `rows` rows of the repeated tile between two caps, which may be empty.
EFI_STATUS ShowColumn(Point at, const ImageRecord& tile, int rows, ConstSurface topCap = {},
                      ConstSurface bottomCap = {}) {
    if (tile.IsEmpty()) {
        return EFI_SUCCESS;
    }
    rows = std::max(rows, 0);
    const Size size{tile.Width(), topCap.Height() + rows + bottomCap.Height()};
    LayerPtr layer = TRY(CreateLayer(Rect::At(at, size), tile.HasAlpha ? BLEND_PER_PIXEL : BLEND_KEYED));
    const Surface column = layer->Pixels;
    const Surface body = column.Crop({0, topCap.Height(), size.Width, rows});
    for (int y = 0; y < rows; y += tile.Height()) {
        body.Copy(tile.Pixels, {0, y});
    }
    column.Copy(topCap);
    column.Copy(bottomCap, {0, topCap.Height() + rows});
    AddOneShotLayer(std::move(layer));
    return EFI_SUCCESS;
}

} // namespace

ScrollBar::ScrollBar() {
    UpButton.SetFaces({ART_SCROLL_UP, ART_SCROLL_UP_HOVER});
    UpButton.SetCallback([this](ActionRecord&) { Send({SCROLLBAR_LINE_UP}); });
    DownButton.SetFaces({ART_SCROLL_DOWN, ART_SCROLL_DOWN_HOVER});
    DownButton.SetCallback([this](ActionRecord&) { Send({SCROLLBAR_LINE_DOWN}); });
}

void ScrollBar::SetPosition(Point position) {
    Control::SetPosition(position);
    PlaceArrows();
}

void ScrollBar::SetDimensions(Size size) {
    Control::SetDimensions(size);
    PlaceArrows();
}

void ScrollBar::PlaceArrows() {
    const Rect track = Track();
    const int x = track.X + (track.Width - DownButton.Bounds().Width) / 2;
    UpButton.SetPosition({x, Bounds().Y});
    DownButton.SetPosition({x, track.Bottom()});
}

void ScrollBar::SetView(int start, int end, int total) {
    ViewStart = start;
    ViewEnd = end;
    Total = total;
}

int ScrollBar::EntryAt(int offset) const {
    return Scale(offset, Total, TrackLength());
}

Rect ScrollBar::Track() const {
    const int arrowHeight = DownButton.Bounds().Height;
    return {Bounds().X, Bounds().Y + arrowHeight, CachedImage(ART_SCROLL_TRACK).Width(),
            Bounds().Height - 2 * arrowHeight};
}

Rect ScrollBar::Thumb() const {
    const Rect track = Track();
    const int width = CachedImage(ART_SCROLL_THUMB).Width();
    const int height = std::max(Scale(ViewEnd - ViewStart + 1, track.Height, Total), MINIMUM_THUMB_HEIGHT);
    const int top = std::min(Scale(ViewStart, track.Height, Total), track.Height - MINIMUM_THUMB_HEIGHT);
    return {track.X + (track.Width - width) / 2, track.Y + std::max(top, 0), width, height};
}

EFI_STATUS ScrollBar::Draw() {
    TRY(UpButton.Draw());
    TRY(DownButton.Draw());
    const Rect track = Track();
    TRY(ShowColumn(track.Origin(), CachedImage(ART_SCROLL_TRACK), track.Height));
    if (Total <= 0) {
        return EFI_SUCCESS;
    }
    // Some owners count the view one entry too long, which must not show over the arrow.
    const Rect thumb = Thumb();
    const int rows = std::min(thumb.Height, track.Bottom() - thumb.Y);
    if (!ThumbHot) {
        return ShowColumn(thumb.Origin(), CachedImage(ART_SCROLL_THUMB), rows);
    }
    const ImageRecord& topCap = CachedImage(ART_SCROLL_HOT_THUMB_TOP);
    return ShowColumn({thumb.X, thumb.Y - topCap.Height() + CAP_OVERLAP}, CachedImage(ART_SCROLL_HOT_THUMB),
                      rows - 2 * CAP_OVERLAP, topCap.Pixels, CachedImage(ART_SCROLL_HOT_THUMB_BOTTOM).Pixels);
}

EFI_STATUS ScrollBar::HandleAction(ActionRecord& action) {
    if (Handled(UpButton.HandleAction(action)) || Handled(DownButton.HandleAction(action))) {
        return EFI_SUCCESS;
    }
    if (!action.IsPointer()) {
        // A tick says nothing about where the pointer rests.
        ThumbHot = ThumbHot && action.IsTimer();
        return NOT_HANDLED;
    }
    const bool wasHot = std::exchange(ThumbHot, action.IsPointerIn(Thumb()));
    const ActionCode code = action.Code();
    int y = action.Pointer.Position.Y;
    bool clickedTrack = false;
    if (code != ACTION_DRAG) {
        Dragging = false;
        clickedTrack = code == ACTION_CLICK && ClickTrack(action.Pointer.Position);
    } else if (Dragging) {
        ThumbHot = true;
        y = FollowDrag(y);
    } else if (ThumbHot) {
        Dragging = true;
        DragOffset = y - Thumb().Y;
    }
    LastPointerY = y;
    const bool leftThumb = wasHot && code == ACTION_POINTER_MOVE;
    return ThumbHot || clickedTrack || leftThumb ? EFI_SUCCESS : NOT_HANDLED;
}

int ScrollBar::FollowDrag(int y) const {
    const Rect track = Track();
    const int lastRow = track.Bottom() - 1;
    y = std::max(std::min(y, lastRow - 1), track.Y + 1);
    if (y == LastPointerY) {
        return y;
    }
    const bool downwards = y > LastPointerY;
    y = std::max(y, track.Y + DragOffset);
    const int top = y - DragOffset - track.Y;
    const int bottom = top + ThumbHeight();
    const int end = lastRow - track.Y;
    if (downwards ? bottom > end : bottom >= end) {
        Send({SCROLLBAR_THUMB_AT_END, end - 1});
    } else if (downwards) {
        Send({top == 0 ? SCROLLBAR_THUMB_AT_END : SCROLLBAR_THUMB_BOTTOM, bottom});
    } else {
        Send({SCROLLBAR_THUMB_TOP, top});
    }
    return y;
}

bool ScrollBar::ClickTrack(Point pointer) const {
    const Rect track = Track();
    const Rect thumb = Thumb();
    const Rect clickable{Bounds().X, track.Y, Bounds().Width, track.Height - 1};
    if (!clickable.Contains(pointer) || (pointer.Y >= thumb.Y && pointer.Y < thumb.Bottom())) {
        return false;
    }
    Send({pointer.Y < thumb.Y ? SCROLLBAR_THUMB_TOP : SCROLLBAR_THUMB_BOTTOM, pointer.Y - track.Y});
    return true;
}

void ScrollBar::Send(ScrollBarEvent event) const {
    if (Callback) {
        Callback(event);
    }
}
