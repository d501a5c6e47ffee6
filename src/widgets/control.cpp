#include "widgets/control.h"

#include "forms/conditions.h"
#include "graphics/graphic_screen_context.h"

EFI_STATUS Control::Initialize(const ControlRecord& record) {
    if (!record.Opcode || !record.Has(CONTROL_FLAG_USABLE)) {
        return EFI_UNSUPPORTED;
    }
    ControlInfo = record;
    return EFI_SUCCESS;
}

bool Control::SetFocus(bool focus) {
    if (HasFocus == focus) {
        return false;
    }
    Invalidate();
    return StoreFocus(focus);
}

void Control::SetAttributes(UINT8 foreground, UINT8 background) {
    Foreground = foreground;
    SetBackground(background);
}

void Control::SetArea(Rect area) {
    SetPosition(area.Origin());
    SetDimensions(area.Extent());
}

bool Control::StoreFocus(bool focus) {
    HasFocus = focus;
    return true;
}

bool Control::SetFocusIfSelectable(bool focus) {
    return (!focus || GetControlCondition(ControlInfo) == COND_VISIBLE) && StoreFocus(focus);
}

void Control::ItemSetDimensions(Size size) {
    const ItemMetrics& item = CurrentLayout().Item;
    Control::SetDimensions({size.Width, size.Height + item.TopMargin + item.BottomMargin});
}

bool Control::CountDownToRefresh() {
    if (ControlInfo.RefreshTicks() == 0 || ++TicksSinceRefresh < ControlInfo.RefreshTicks()) {
        return false;
    }
    TicksSinceRefresh = 0;
    return true;
}
