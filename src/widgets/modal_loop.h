// The one loop that runs every dialog, tool and screen. It nests: a dialog's HandleAction may run another.
#pragma once

#include "widgets/input_source.h"
#include "widgets/object.h"

#include <functional>

struct ModalLoopOptions {
    // Asked before every turn; the loop ends when it says so.
    std::function<bool()> Done;
    // Runs between the dialog's Draw and the flush.
    void (*AfterDraw)() = nullptr;
    UINT64 TickPeriod = DEFAULT_TICK_PERIOD;
    // F12 saves the screen here even outside setup.
    bool CapturesScreen = false;
};

// Draws the dialog, and again after every action that it handles, until its HandleAction answers CLOSE_LOOP or the
// options end the loop. The only error is EFI_OUT_OF_RESOURCES, when the dialog cannot be drawn: nobody should answer a
// question that they cannot see.
EFI_STATUS RunModalLoop(Object& dialog, const ModalLoopOptions& options = {});

// The clock in the header of the setup pages, which keeps running behind a dialog.
class HeaderClockOwner {
public:
    // For a drawing pass in which a popup or a dialog covers the page.
    virtual void RefreshClock() = 0;

protected:
    ~HeaderClockOwner() = default;
};

// Set by the setup pages while they are up.
inline HeaderClockOwner* gHeaderClock = nullptr;

// Pass it as AfterDraw. It does nothing unless the setup pages are up.
void RefreshHeaderClock();
