#include "platform/drivers/pointer/mouse_pointer.h"

#include "platform/drivers/pointer/cursor.h"
#include "platform/drivers/pointer/gestures.h"
#include "uefi/event.h"
#include "uefi/protocol.h"

namespace {

// Reports arrive at TPL_NOTIFY and the cursor timer runs below that, so every entry raises the level to it.
struct PointerDevice {
    // Empty while the pointer is stopped.
    Rect Range;
    // The tablet's last position. Until it has reported one, nobody is using it and no cursor is shown.
    std::optional<Point> OnTablet;
    Point Position;
    // What the browser has been told so far.
    Point ReportedPosition;
    int ReportedWheel = 0;
    bool Hidden = false;
    Gestures Input;
    Cursor Arrow;
    Event Timer;
};

constinit PointerDevice gDevice;

Point OnScreen(Point onTablet) {
    const Rect& range = gDevice.Range;
    return range.Origin() + Point{onTablet.X * range.Width / TABLET_RANGE, onTablet.Y * range.Height / TABLET_RANGE};
}

void UpdateCursor() {
    gDevice.Arrow.Update(gDevice.Position, gDevice.OnTablet && !gDevice.Hidden);
}

EFI_STATUS SetHidden(bool hidden) {
    const TplGuard guard{TPL_NOTIFY};
    gDevice.Hidden = hidden;
    UpdateCursor();
    return EFI_SUCCESS;
}

void EFIAPI OnCursorTimer(EFI_EVENT /*event*/, void* /*context*/) {
    const TplGuard guard{TPL_NOTIFY};
    UpdateCursor();
}

EFI_STATUS EFIAPI Poll(MousePointerProtocol* /*self*/, UINTN /*first*/, UINTN /*second*/, UINTN /*third*/) {
    // The USB driver delivers the input unasked.
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetRange(MousePointerProtocol* /*self*/, UINT32 minX, UINT32 minY, UINT32 maxX, UINT32 maxY) {
    if (minX > maxX || minY > maxY || maxX >= TABLET_RANGE || maxY >= TABLET_RANGE) {
        return EFI_INVALID_PARAMETER;
    }
    const TplGuard guard{TPL_NOTIFY};
    const Rect range = Rect::FromEdges(minX, minY, maxX + 1, maxY + 1);
    if (std::exchange(gDevice.Range, range) != range) {
        gDevice.Input = {};
        gDevice.Position = gDevice.OnTablet ? OnScreen(*gDevice.OnTablet) : range.Origin();
        gDevice.ReportedPosition = gDevice.Position;
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Resume(MousePointerProtocol* /*self*/) {
    const TplGuard guard{TPL_NOTIFY};
    // What was clicked meanwhile was meant for another program.
    gDevice.Input = {};
    return SetHidden(false);
}

EFI_STATUS EFIAPI Hide(MousePointerProtocol* /*self*/) {
    return SetHidden(true);
}

EFI_STATUS EFIAPI Show(MousePointerProtocol* /*self*/, UINTN /*reserved*/) {
    return SetHidden(false);
}

EFI_STATUS EFIAPI Redraw(MousePointerProtocol* /*self*/) {
    const TplGuard guard{TPL_NOTIFY};
    gDevice.Arrow.Redraw();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPosition(MousePointerProtocol* /*self*/, UINT32* x, UINT32* y, INT32* wheel) {
    *x = gDevice.ReportedPosition.X;
    *y = gDevice.ReportedPosition.Y;
    *wheel = std::exchange(gDevice.ReportedWheel, 0);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetPosition(MousePointerProtocol* /*self*/, UINT32 x, UINT32 y) {
    const TplGuard guard{TPL_NOTIFY};
    const Rect& range = gDevice.Range;
    if (range.IsEmpty()) {
        return EFI_NOT_READY;
    }
    gDevice.Position = {static_cast<int>(std::clamp<UINT32>(x, range.X, range.Right() - 1)),
                        static_cast<int>(std::clamp<UINT32>(y, range.Y, range.Bottom() - 1))};
    gDevice.ReportedPosition = gDevice.Position;
    UpdateCursor();
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetEvent(MousePointerProtocol* /*self*/, UINT32* event) {
    const TplGuard guard{TPL_NOTIFY};
    const PointerReading reading = gDevice.Input.Take().value_or(PointerReading{});
    *event = reading.Event;
    gDevice.ReportedPosition = reading.Position.value_or(gDevice.ReportedPosition);
    gDevice.ReportedWheel = reading.Wheel;
    // Whoever asks for events wants the cursor seen; not every Hide is followed by a Show.
    return SetHidden(false);
}

EFI_STATUS EFIAPI Stop(MousePointerProtocol* /*self*/) {
    const TplGuard guard{TPL_NOTIFY};
    gDevice.Range = {};
    gDevice.Input = {};
    gDevice.Arrow.Unbind();
    return gDevice.Timer.SetTimer(TimerCancel, 0);
}

EFI_STATUS EFIAPI BindOverlay(MousePointerProtocol* /*self*/, PointerOverlay* overlay) {
    const TplGuard guard{TPL_NOTIFY};
    TRY(gDevice.Timer.SetTimer(TimerPeriodic, CURSOR_TIMER_PERIOD));
    gDevice.Hidden = false;
    gDevice.Arrow.Bind(*overlay, {gDevice.Range.Right(), gDevice.Range.Bottom()}, gDevice.Timer.Get());
    return EFI_SUCCESS;
}

MousePointerProtocol gProtocol{
    .Poll = Poll,
    .SetRange = SetRange,
    .Resume = Resume,
    .Hide = Hide,
    .Redraw = Redraw,
    .GetPosition = GetPosition,
    .SetPosition = SetPosition,
    .GetEvent = GetEvent,
    .Stop = Stop,
    .Show = Show,
    .BindOverlay = BindOverlay,
};

} // namespace

EFI_STATUS InstallMousePointer() {
    if (gDevice.Timer) {
        return EFI_SUCCESS;
    }
    auto timer = TRY(Event::Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnCursorTimer));
    TRY(InstallOnNewHandle(gProtocol));
    gDevice.Timer = std::move(timer);
    return EFI_SUCCESS;
}

void ReportToMousePointer(const TabletReport& report) {
    const TplGuard guard{TPL_NOTIFY};
    const bool moved = std::exchange(gDevice.OnTablet, report.Position) != report.Position;
    if (gDevice.Range.IsEmpty()) {
        return;
    }
    // A report that only repeats the position must leave the pointer where the browser has put it.
    if (moved) {
        gDevice.Position = OnScreen(report.Position);
        gDevice.Input.Move(gDevice.Position);
    }
    gDevice.Input.SetButtons(report.Buttons, gDevice.Position);
    gDevice.Input.TurnWheel(report.Wheel);
}
