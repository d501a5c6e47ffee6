// The base of every visible object: a rectangle of the screen that can have the focus, and may show a question.
#pragma once

#include "forms/form_records.h"
#include "graphics/layout_metrics.h"
#include "widgets/object.h"

class Control : public Object {
public:
    // Takes a copy of the question. EFI_UNSUPPORTED for one that has no opcode or is not usable.
    virtual EFI_STATUS Initialize(const ControlRecord& record);

    // False if the control refuses, which by default it does when it has that focus already.
    virtual bool SetFocus(bool focus);
    virtual void SetPosition(Point position) { Area = Rect::At(position, Area.Extent()); }
    virtual void SetDimensions(Size size) { Area = Rect::At(Area.Origin(), size); }
    // The two halves of a text attribute. A background of 0 keeps the one that the control has.
    void SetAttributes(UINT8 foreground, UINT8 background);
    void SetBackground(UINT8 background) { Background = background != 0 ? background : Background; }

    void SetArea(Rect area);
    const Rect& Bounds() const { return Area; }

    // The next Draw paints the control anew.
    void Invalidate() { Drawn = false; }

    // Whether all that the control has handled since it was last drawn is timer actions that did no more than make its
    // caret come or go. DrawBlink then shows that alone, or returns false, and the whole control is to be drawn.
    virtual bool ChangesOnlyByBlinking() const { return false; }
    virtual bool DrawBlink() { return false; }

    ControlRecord ControlInfo;
    bool HasFocus = false;
    // While this is set, frames and pages hand every action to this control first and draw only it.
    bool PopupOpen = false;
    FrameType HoldingFrame = FrameType::Main;

protected:
    // Two other rules that a class may choose for SetFocus: take any focus, or only while the question is visible and
    // not greyed out.
    bool StoreFocus(bool focus);
    bool SetFocusIfSelectable(bool focus);

    // For the SetDimensions of a row of a page: adds the margins above and below it.
    void ItemSetDimensions(Size size);

    // For every timer action. True each time that the question's refresh interval has passed, if it has one.
    bool CountDownToRefresh();

    UINT8 Foreground = 0;
    UINT8 Background = 0;
    // The control's picture is up to date.
    bool Drawn = false;

private:
    Rect Area;
    UINT8 TicksSinceRefresh = 0;
};
