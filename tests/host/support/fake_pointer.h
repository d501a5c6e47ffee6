// A mouse pointer that a test moves. It draws nothing itself; the compositor draws its cursor, a small white square.
#pragma once

#include "graphics/geometry.h"
#include "protocols/mouse_pointer.h"
#include "tests/host/firmware/interface.h"

#include <deque>

namespace host {

class FakePointer {
public:
    static constexpr int CURSOR_SIDE = 4;

    // Installs the protocol.
    FakePointer();

    // Each queues readings, of which the driver takes one with every poll.
    void Move(Point to) { Readings.push_back({to}); }
    void Click(Point at, PointerEvent event = POINTER_EVENT_CLICK);
    // Takes hold at the first point and drops at the last.
    void Drag(const std::vector<Point>& path);
    // One step of a drag, without the drop.
    void Hold(Point at) { Readings.push_back({at, POINTER_EVENT_DRAG}); }
    // Negative is upwards.
    void Wheel(int steps) { Readings.push_back({.Wheel = steps}); }
    bool IsIdle() const { return Readings.empty(); }

    Point Position() const { return {static_cast<int>(X), static_cast<int>(Y)}; }
    // Empty while the pointer is stopped.
    Rect Range;
    PointerOverlay* Overlay = nullptr;
    // Without a cursor, pictures of the screen are the same wherever the pointer is. It counts from the next binding.
    bool HasCursor = false;
    bool Hidden = false;
    int TimerTicks = 0;
    Interface<MousePointerProtocol> Protocol;

private:
    struct Reading {
        std::optional<Point> Position;
        PointerEvent Event = POINTER_EVENT_NONE;
        int Wheel = 0;
    };

    EFI_STATUS Poll(UINTN, UINTN, UINTN) { return EFI_SUCCESS; }
    EFI_STATUS SetRange(UINT32 minX, UINT32 minY, UINT32 maxX, UINT32 maxY);
    EFI_STATUS Hide();
    EFI_STATUS Resume() { return Show(0); }
    EFI_STATUS Redraw() { return EFI_SUCCESS; }
    EFI_STATUS Show(UINTN);
    EFI_STATUS GetPosition(UINT32* x, UINT32* y, INT32* wheel);
    EFI_STATUS SetPosition(UINT32 x, UINT32 y);
    EFI_STATUS GetEvent(UINT32* event);
    EFI_STATUS Stop();
    EFI_STATUS BindOverlay(PointerOverlay* overlay);

    std::deque<Reading> Readings;
    UINT32 X = 0;
    UINT32 Y = 0;
    int PendingWheel = 0;
    std::vector<UINT32> Cursor = std::vector<UINT32>(CURSOR_SIDE * CURSOR_SIDE, 0xFFFFFF);
    EFI_EVENT Timer = nullptr;
};

} // namespace host
