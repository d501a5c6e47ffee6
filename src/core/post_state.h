// The phase that the driver is in, and the few flags by which POST, setup and booting steer each other.
//
// Every change goes through one of the verbs below, each of which says what its caller wants; the flags themselves are
// read freely. A request is only ever raised by those who make one: it is cleared by the one who serves it, or by a
// boot-flow request that forbids it. The verbs that raise a request, which a timer's notify calls, are single stores;
// `EnterPhase`, which the key timer's redraw of the text screen reaches too, is one exchange.
#pragma once

#include "core/boot_flow_state.h"
#include "uefi/types.h"

#include <utility>

// In order of time; other drivers read the number.
enum PostStatus : UINT64 {
    POST_STATUS_START,
    POST_STATUS_TEXT_SCREEN,
    POST_STATUS_LOGO,
    POST_STATUS_BOOT_FLOW,
    POST_STATUS_ENTER_SETUP,
    POST_STATUS_SETUP,
    // The boot-now menu, and the flash utility's screen when its hot key starts it at power-on.
    POST_STATUS_BOOT_MENU,
    POST_STATUS_BOOTING,
};

// Other drivers know the flash screen at power-on by the boot menu's number.
constexpr PostStatus POST_STATUS_FLASH_SCREEN = POST_STATUS_BOOT_MENU;

inline PostStatus gPostStatus = POST_STATUS_START;

// 1 while the outermost hand-shake runs.
inline UINTN gHandShakeDepth = 0;
// Enter setup at the next decision point. Timers set it.
inline volatile bool gEnterSetupFlag = false;
// The boot-flow request keeps the machine in setup: no timeout, and setup starts again after every exit.
inline bool gStayInSetup = false;
// Setup runs from the hand-shake, and so another driver's SendForm would nest inside it.
inline bool gSetupFromHandShake = false;
// Cleared while setup owns the screen.
inline bool gPostScreenActive = true;
inline bool gLogoScreenShown = false;

// Gives the phase that it replaces, for a caller that puts it back.
inline PostStatus EnterPhase(PostStatus phase) {
    return std::exchange(gPostStatus, phase);
}

// Setup, a boot menu or a boot has taken the screen from the power-on screen.
inline bool IsPastPostScreen() {
    return gPostStatus >= POST_STATUS_ENTER_SETUP;
}

// Asks for setup at the next decision point. Whoever asked first keeps the request: nothing here takes it back.
inline void RequestSetup() {
    gEnterSetupFlag = true;
}

inline bool IsSetupRequested() {
    return gEnterSetupFlag;
}

// For setup alone, which serves the request, once it has served it.
inline void SetupRequestServed() {
    gEnterSetupFlag = false;
}

// For a boot-flow request that forbids setup, which overrules whoever asked for it.
inline void RefuseSetup() {
    gEnterSetupFlag = false;
}

// A way to boot that a key or a boot-flow action asks for during this POST. The hand-shake turns it into the stored
// request, and drops it once it has done so or once it is served.
inline void RequestBootFlow(BootFlow request) {
    gBootFlowState = request;
}

inline void DropBootFlowRequest() {
    gBootFlowState = BOOT_FLOW_NORMAL;
}

// The pending boot-flow request keeps the machine in setup until a reset.
inline void StayInSetup() {
    gStayInSetup = true;
}

// The depth of the hand-shake that has just begun: 1 for the outermost.
inline UINTN EnterHandShake() {
    return ++gHandShakeDepth;
}

inline void LeaveHandShake() {
    --gHandShakeDepth;
}

// Whether the power-on screen starts as the logo, from the quiet-boot setting.
inline void ChooseQuietBoot(bool quiet) {
    gLogoScreenShown = quiet;
}

// The logo screen gives way to the text screen, for good.
inline void LeaveQuietBoot() {
    gLogoScreenShown = false;
}

// While it lives, setup that the hand-shake runs owns the screen: the POST members refuse to draw and SendForm to nest.
// A nested hand-shake gives both back as the stay in setup around it had them.
class SetupFromHandShake {
public:
    SetupFromHandShake()
        : ScreenWasActive{std::exchange(gPostScreenActive, false)},
          WasInSetup{std::exchange(gSetupFromHandShake, true)} {}
    ~SetupFromHandShake() {
        gSetupFromHandShake = WasInSetup;
        gPostScreenActive = ScreenWasActive;
    }
    SetupFromHandShake(const SetupFromHandShake&) = delete;
    SetupFromHandShake& operator=(const SetupFromHandShake&) = delete;

private:
    bool ScreenWasActive;
    bool WasInSetup;
};
