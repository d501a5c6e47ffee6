// The lines of a list or a text that are in view, and how a scroll bar moves them.
#pragma once

#include "widgets/scroll_bar.h"

class LineWindow {
public:
    // Starts at the top.
    LineWindow(int capacity = 0, int total = 0) : Capacity{capacity}, Total{total} {}

    int TopLine() const { return Top; }
    int BottomLine() const { return Top + VisibleCount() - 1; }
    int VisibleCount() const { return std::min(Capacity, Total); }
    bool NeedsScroll() const { return Total > Capacity; }

    // None of these moves past either end.
    void ScrollTo(int top) { Top = std::clamp(top, 0, Total - VisibleCount()); }
    void ScrollBy(int lines) { ScrollTo(Top + lines); }
    void Reveal(int line) { ScrollTo(std::max(std::min(Top, line), line - VisibleCount() + 1)); }
    void Follow(const ScrollBar& bar, ScrollBarEvent event);

    EFI_STATUS DrawBar(ScrollBar& bar) const;

private:
    int Capacity;
    int Total;
    int Top = 0;
};
