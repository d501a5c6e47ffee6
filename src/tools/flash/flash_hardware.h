// The chipset around a flash: keeping the power button and the keyboard quiet, and the two kinds of reset.
#pragma once

void QuiesceInputsForFlash();
void RestoreInputsAfterFlash();

// Makes the Management Engine's region writable from the next global reset on.
void PrepareFlashPad();
// Whether the engine reports that state.
bool IsMeReadyForFlash();

[[noreturn]] void ColdReset();
// Resets the Management Engine too.
[[noreturn]] void GlobalReset();
