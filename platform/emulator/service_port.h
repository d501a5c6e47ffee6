// A serial port on which a test talks to the running board, a line at a time. The answers go to the trace.
//
//   name=value        changes a board setting                                      "setting: name"
//   ?idle N TOKEN     asks to be told after N ticks in which input was awaited     "input: idle TOKEN"
#pragma once

#include "uefi/status.h"

EFI_STATUS StartServicePort();

// For a caller that polls for input. One that waits for an event is noticed without this.
void NoteWaitingForInput();
