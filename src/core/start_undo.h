// The firmware unloads a driver whose start fails, so nothing that points into it may be left behind. Every step of
// start-up that installs or registers something, a handler of HOOK_BROWSER_START too, says here how to take it back.
#pragma once

void UndoIfStartFails(void (*undo)());

// Runs what was registered, the last first.
void UndoStart();
