// The keys of the power-on screen. They are polled, never waited for, and only leave requests for the hand-shake.
#pragma once

#include "uefi/status.h"

// The default of HOOK_POLL_POST_KEYS. Of the keys that are waiting, the first alone acts.
void PollPostKeys();

// Runs that hook now and every half second, until the hand-shake takes over.
void StartPostKeyTimer();

// At start-up, before HOOK_BROWSER_START.
EFI_STATUS InstallPostKeyPollProtocol();

// For HOOK_POST_MESSAGES: the board's record of how POST went holds nothing that the driver acts on, so this asks for
// nothing either.
bool CheckPostStateRecord();

// For HOOK_POST_POINTER_POLL: a click, or a boot under way, stops the POST timeout timer.
void PollPointerDuringPost();
