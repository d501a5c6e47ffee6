// What the test programs share.
#pragma once

#include "uefi/event.h"
#include "uefi/format.h"
#include "uefi/standard_protocols/text_output.h"

// Prints a line on the text console, where a test sees it.
template <typename... Arguments>
void Report(StringView format, const Arguments&... arguments) {
    Ignore(gST->ConOut->OutputString(gST->ConOut, (Format(format, arguments...) + u"\r\n").c_str()));
}

// Keeps the machine as it is for the test to look at.
[[noreturn]] inline void Linger() {
    EFI_EVENT never = Event::Create(0).value_or(Event{}).Release();
    for (UINTN index = 0;;) {
        Ignore(gBS->WaitForEvent(1, &never, &index));
    }
}
