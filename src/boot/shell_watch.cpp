#include "boot/shell_watch.h"

#include "graphics/boot_graphics_table.h"
#include "graphics/video_modes.h"
#include "uefi/event.h"
#include "uefi/standard_protocols/text_output.h"

#include <array>

namespace {

// The interface of the EFI 1.1 shell, and the protocol of the UEFI shell.
constexpr std::array SHELL_PROTOCOLS{"47C7B223-C42A-11D2-8E57-00A0C969723B"_guid,
                                     "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid};

std::array<Event, SHELL_PROTOCOLS.size()> gWatches;

void EFIAPI OnShellProtocolInstalled(EFI_EVENT /*event*/, void* /*context*/) {
    StopWatchingForShell();
    Ignore(InvalidateBgrt());
    ClearGraphicsScreen();
    if (auto* console = gST->ConOut) {
        Ignore(console->ClearScreen(console));
        Ignore(console->EnableCursor(console, true));
    }
}

} // namespace

void WatchForShellStart() {
    for (UINTN index = 0; index < gWatches.size(); ++index) {
        gWatches[index] = Event::OnProtocol(SHELL_PROTOCOLS[index], OnShellProtocolInstalled).value_or(Event{});
    }
}

void StopWatchingForShell() {
    gWatches = {};
}
