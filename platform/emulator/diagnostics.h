// Sends the trace to QEMU's debug console, and feeds it with what the drivers print and report.
#pragma once

#include "uefi/status.h"

// Turns the trace on, with the driver's debug prints and status codes in it.
EFI_STATUS StartDiagnostics();

// Adds what anyone prints on the text console, which must exist by now.
void TraceTextConsole();
