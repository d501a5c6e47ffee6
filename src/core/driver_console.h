// Other drivers draw their own boxes on the text console, in its blue, over setup's pages. While one of them is called,
// the console that it finds takes setup's colours for them instead.
#pragma once

#include "uefi/standard_protocols/text_output.h"

class DriverConsoleColours {
public:
    // Does nothing inside another of its kind, or without a console.
    DriverConsoleColours();
    ~DriverConsoleColours();
    DriverConsoleColours(const DriverConsoleColours&) = delete;
    DriverConsoleColours& operator=(const DriverConsoleColours&) = delete;

private:
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* Replaced = nullptr;
};

// The attribute that a box drawn in the console's blue is given.
UINTN InSetupColours(UINTN attribute);
