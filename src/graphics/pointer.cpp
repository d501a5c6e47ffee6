#include "graphics/pointer.h"

#include "graphics/graphic_screen_context.h"
#include "graphics/graphics_output.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/timer.h"

namespace {

// The record through which the pointer draws.
const PointerOverlay* gBoundOverlay = nullptr;

} // namespace

void StartPointer() {
    const Result<Size> mode = GetGraphicsResolution();
    gPointer = mode ? FindProtocol<MousePointerProtocol>() : nullptr;
    if (gPointer != nullptr) {
        const Size screen = AtLeastMinimumScreen(*mode);
        Ignore(gPointer->SetRange(gPointer, 0, 0, screen.Width - 1, screen.Height - 1));
        SetTimerTick(TimerTick::Fast);
    }
}

EFI_STATUS BindPointerOverlay(PointerOverlay& overlay) {
    if (gPointer == nullptr) {
        return EFI_UNSUPPORTED;
    }
    TRY(gPointer->BindOverlay(gPointer, &overlay));
    gBoundOverlay = &overlay;
    return EFI_SUCCESS;
}

bool IsPointerBoundTo(const PointerOverlay& overlay) {
    return gPointer != nullptr && gBoundOverlay == &overlay;
}

void StopPointer() {
    if (gPointer != nullptr) {
        HidePointer();
        Ignore(gPointer->Stop(gPointer));
        SetTimerTick(TimerTick::Legacy);
    }
    gPointer = nullptr;
    gBoundOverlay = nullptr;
}

EFI_STATUS ReadPointerState(PointerState& state) {
    if (gPointer == nullptr) {
        return EFI_UNSUPPORTED;
    }
    UINT32 event = POINTER_EVENT_NONE;
    UINT32 x = state.Position.X;
    UINT32 y = state.Position.Y;
    INT32 wheel = 0;
    Ignore(gPointer->GetEvent(gPointer, &event));
    Ignore(gPointer->GetPosition(gPointer, &x, &y, &wheel));
    const Point position{static_cast<int>(x), static_cast<int>(y)};
    state = {.Moved = position != state.Position, .Position = position, .EventCode = event, .Wheel = wheel};
    return EFI_SUCCESS;
}

void MovePointerTo(Point position) {
    if (gPointer != nullptr) {
        Ignore(gPointer->SetPosition(gPointer, std::max(position.X, 0), std::max(position.Y, 0)));
    }
}

void SetTimerTick(TimerTick tick) {
    if (auto* timer = FindProtocol<EFI_TIMER_ARCH_PROTOCOL>()) {
        Ignore(timer->SetTimerPeriod(timer, std::to_underlying(tick)));
    }
}
