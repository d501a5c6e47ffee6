// Acts on a boot-flow request: what this POST is to do in place of, or before, the usual wait and boot.
#pragma once

#include "protocols/boot_flow.h"
#include "protocols/extended_key_input.h"

#include <optional>

struct BootFlowRecord;
using BootFlowAction = EFI_STATUS (*)(const BootFlowRecord&);

struct BootFlowPage {
    UINT16 Class;
    UINT16 SubClass;
    UINT16 FormId;
};

// What the board decides of the requests. It fills this in when the driver starts (board/board_profile.cpp).
struct BoardBootFlow {
    // The form of the board's setup formset at which a request to enter setup opens it.
    UINT16 EnterSetupForm = 0;
};

inline constinit BoardBootFlow gBoardBootFlow;

// What one request means.
struct BootFlowRecord {
    BootFlow Value;
    BootFlowAction Action = nullptr;
    // Setup opens at this page, before the wait and again when nothing boots.
    std::optional<BootFlowPage> Page;
    // Shown before the wait; with no seconds it stays up.
    EFI_STRING_ID MessageId = 0;
    UINT16 MessageSeconds = 0;
    bool StaysInSetup = false;
    // No wait, and no setup even if a key has asked for it.
    bool NoSetup = false;
    // What a request without a page does when nothing boots.
    bool KeepsTryingToBoot = false;
    bool BootsDefaultFile = false;
};

// EFI_UNSUPPORTED asks to stay in setup, EFI_NOT_STARTED to skip the wait.
EFI_STATUS RunBootFlowRecord();
// For when nothing has booted. EFI_NOT_STARTED asks to try again in place of entering setup.
EFI_STATUS RunBootFlowFallback();

// At start-up, before HOOK_BROWSER_START. It turns an operating system's wish to see setup into a request.
EFI_STATUS HandleOsIndications();

// The option of the Key#### hot key that was pressed, for BOOT_FLOW_HOT_KEY_BOOT.
inline std::optional<UINT16> gHotKeyBootOption;

// Gives the action of a key that it knows, or nullptr.
using OemHotKeyFunction = BootFlowAction (*)(const KeyRecord& key);
inline std::span<const OemHotKeyFunction> gOemHotKeyFunctions;
// When one of them knows the key, its action becomes that of BOOT_FLOW_OEM_HOT_KEY.
bool MatchOemHotKey(const KeyRecord& key);
