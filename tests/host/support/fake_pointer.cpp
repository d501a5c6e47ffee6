/*
 * Plays back a queue of pointer readings through the mouse pointer protocol. Move, Click, Drag and
 * their like only append to the queue; GetEvent takes one reading, stores its position and wheel
 * steps, and returns its event. GetPosition then reports what was stored, so it has to follow
 * GetEvent.
 */
#include "tests/host/support/fake_pointer.h"

#include "uefi/event.h"
#include "uefi/protocol.h"

namespace host {

FakePointer::FakePointer()
    : Protocol{this,
               {.Poll = Bind<&FakePointer::Poll>::Call,
                .SetRange = Bind<&FakePointer::SetRange>::Call,
                .Resume = Bind<&FakePointer::Resume>::Call,
                .Hide = Bind<&FakePointer::Hide>::Call,
                .Redraw = Bind<&FakePointer::Redraw>::Call,
                .GetPosition = Bind<&FakePointer::GetPosition>::Call,
                .SetPosition = Bind<&FakePointer::SetPosition>::Call,
                .GetEvent = Bind<&FakePointer::GetEvent>::Call,
                .Stop = Bind<&FakePointer::Stop>::Call,
                .Show = Bind<&FakePointer::Show>::Call,
                .BindOverlay = Bind<&FakePointer::BindOverlay>::Call}} {
    // The context is the address of TimerTicks, so the object must outlive the event.
    const auto count = [](EFI_EVENT, void* ticks) EFIAPI { ++*static_cast<int*>(ticks); };
    // Release gives up the wrapper's ownership, and the event stays open after this line.
    Timer = Event::Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, count, &TimerTicks)->Release();
    Ignore(InstallOnNewHandle<MousePointerProtocol>(Protocol));
}

void FakePointer::Click(Point at, PointerEvent event) {
    Move(at);
    Readings.push_back({at, event});
}

void FakePointer::Drag(const std::vector<Point>& path) {
    // The pointer arrives before it takes hold, so the path needs at least one point.
    Move(*path.begin());
    for (const Point point : path) {
        Hold(point);
    }
    // Without a position of its own, the drop happens where the last step left the pointer.
    Readings.push_back({.Event = POINTER_EVENT_DROP});
}

EFI_STATUS FakePointer::SetRange(UINT32 minX, UINT32 minY, UINT32 maxX, UINT32 maxY) {
    // The limits are inclusive, the edges of a Rect are not: a maximum of 1023 gives an edge at
    // 1024.
    Range = Rect::FromEdges(minX, minY, maxX + 1, maxY + 1);
    return EFI_SUCCESS;
}

EFI_STATUS FakePointer::Hide() {
    Hidden = true;
    return EFI_SUCCESS;
}

EFI_STATUS FakePointer::Show(UINTN /*reserved*/) {
    Hidden = false;
    return EFI_SUCCESS;
}

// Reading the wheel resets it, so a step is reported once.
EFI_STATUS FakePointer::GetPosition(UINT32* x, UINT32* y, INT32* wheel) {
    *x = X;
    *y = Y;
    *wheel = std::exchange(PendingWheel, 0);
    return EFI_SUCCESS;
}

EFI_STATUS FakePointer::SetPosition(UINT32 x, UINT32 y) {
    X = x;
    Y = y;
    return EFI_SUCCESS;
}

EFI_STATUS FakePointer::GetEvent(UINT32* event) {
    // With the queue empty this stays as it is: no event, no wheel, and the pointer remains in
    // place.
    Reading reading;
    if (!Readings.empty()) {
        reading = Readings.front();
        Readings.pop_front();
    }
    *event = reading.Event;
    PendingWheel = reading.Wheel;
    const Point position = reading.Position.value_or(Position());
    return SetPosition(position.X, position.Y);
}

EFI_STATUS FakePointer::Stop() {
    Range = {};
    Overlay = nullptr;
    return gBS->SetTimer(Timer, TimerCancel, 0);
}

EFI_STATUS FakePointer::BindOverlay(PointerOverlay* overlay) {
    Overlay = overlay;
    // The overlay gets the addresses of the coordinates, so it sees later moves without another
    // binding.
    overlay->X = &X;
    overlay->Y = &Y;
    overlay->CursorImage = Cursor.data();
    // A side of 0 stands for no cursor.
    overlay->CursorWidth = overlay->CursorHeight = HasCursor ? CURSOR_SIDE : 0;
    overlay->CursorTimer = Timer;
    return EFI_SUCCESS;
}

} // namespace host
