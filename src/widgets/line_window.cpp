#include "widgets/line_window.h"

void LineWindow::Follow(const ScrollBar& bar, ScrollBarEvent event) {
    switch (event.Code) {
    case SCROLLBAR_LINE_UP:
        ScrollBy(-1);
        break;
    case SCROLLBAR_LINE_DOWN:
        ScrollBy(1);
        break;
    case SCROLLBAR_THUMB_TOP:
        ScrollTo(bar.EntryAt(event.Value));
        break;
    case SCROLLBAR_THUMB_BOTTOM:
        ScrollTo(bar.EntryAt(event.Value - bar.ThumbHeight()) + 1);
        break;
    case SCROLLBAR_THUMB_AT_END:
        // Not by proportion: in a long text the last pixels of the track stand for many lines.
        ScrollTo(event.Value == bar.ThumbHeight() ? 0 : Total);
        break;
    }
}

EFI_STATUS LineWindow::DrawBar(ScrollBar& bar) const {
    if (!NeedsScroll()) {
        return EFI_SUCCESS;
    }
    bar.SetView(TopLine(), BottomLine(), Total);
    return bar.Draw();
}
