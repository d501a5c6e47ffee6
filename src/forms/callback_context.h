// Says whether, and for whom, the browser is inside a call to a driver. BrowserCallback serves only then.
#pragma once

#include "uefi/types.h"

// A call into a driver's configuration access is running.
extern bool gInsideConfigAccessCallback;
// Opens BrowserCallback to code that does not run inside such a call.
extern bool gBrowserCallbackAllowed;

// How many calls into drivers there have been. Some drivers write their messages straight to the console.
inline UINTN gDriverCallCount = 0;

// Sets gBrowserCallbackAllowed for as long as it lives.
class BrowserDataAccess {
public:
    BrowserDataAccess() : WasAllowed{gBrowserCallbackAllowed} { gBrowserCallbackAllowed = true; }
    BrowserDataAccess(const BrowserDataAccess&) = delete;
    BrowserDataAccess& operator=(const BrowserDataAccess&) = delete;
    ~BrowserDataAccess() { gBrowserCallbackAllowed = WasAllowed; }

private:
    bool WasAllowed;
};

// Lives for the length of one call into a driver's configuration access. Calls nest.
class CallbackContext {
public:
    CallbackContext(EFI_HII_HANDLE handle, UINT32 variableIndex);
    CallbackContext(const CallbackContext&) = delete;
    CallbackContext& operator=(const CallbackContext&) = delete;
    ~CallbackContext();

    // The innermost one, or null.
    static const CallbackContext* Current();

    const EFI_HII_HANDLE HiiHandle;
    const UINT32 VariableIndex;

private:
    const CallbackContext* Outer;
};
