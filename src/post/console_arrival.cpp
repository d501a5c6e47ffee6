#include "post/console_arrival.h"

#include "core/post_state.h"
#include "core/start_undo.h"
#include "graphics/graphics_output.h"
#include "graphics/video_modes.h"
#include "post/post_screen.h"
#include "protocols/mouse_pointer.h"
#include "protocols/post_screen.h"
#include "uefi/event.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/text_input.h"
#include "uefi/standard_protocols/text_output.h"

#include <array>

namespace {

constexpr std::array WATCHED_PROTOCOLS{EFI_GRAPHICS_OUTPUT_PROTOCOL::Guid, EFI_CONSOLE_CONTROL_PROTOCOL::Guid,
                                       EFI_SIMPLE_TEXT_INPUT_PROTOCOL::Guid, EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::Guid,
                                       MousePointerProtocol::Guid};

std::array<Event, WATCHED_PROTOCOLS.size()> gConsoleWatches;
Event gGraphicsOutputWatch;
Event gConsoleInputWatch;

bool gInputHandleJoined = false;
bool gPostScreenInitialized = false;
bool gPostPromptsShown = false;

// The key protocols are looked for on ConsoleInHandle, and a board puts them on the output's handle.
void JoinInputHandle() {
    if (gInputHandleJoined || gST->ConIn == nullptr ||
        !HandleProtocol<EFI_SIMPLE_TEXT_INPUT_PROTOCOL>(gST->ConsoleOutHandle)) {
        return;
    }
    gInputHandleJoined = true;
    gST->ConsoleInHandle = gST->ConsoleOutHandle;
    UpdateSystemTableChecksum();
}

bool CanShowPostScreen() {
    return gGraphicsOutput != nullptr && LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>() &&
           LocateProtocol<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL>();
}

// Each step is marked before it runs, because a hook handler may show a form or connect a console.
void AdvancePostScreen(bool withPrompts) {
    if (!std::exchange(gPostScreenInitialized, true)) {
        InitPostScreen();
    }
    if (withPrompts && !std::exchange(gPostPromptsShown, true)) {
        ShowPostPrompts();
    }
}

void EFIAPI OnConsoleProtocolNotify(EFI_EVENT /*event*/, void* /*context*/) {
    if (IsPastPostScreen()) {
        return;
    }
    LocateGraphicsOutput();
    JoinInputHandle();
    if (CanShowPostScreen()) {
        AdvancePostScreen(gST->ConIn != nullptr);
    }
}

void EFIAPI OnGraphicsOutputNotify(EFI_EVENT /*event*/, void* /*context*/) {
    LocateGraphicsOutput();
}

void EFIAPI WaitConsoleInputThenSignal(EFI_EVENT /*event*/, void* /*context*/) {
    if (gST->ConIn != nullptr) {
        SignalConsoleInputReady();
    }
}

} // namespace

EFI_STATUS RegisterConsoleNotifications() {
    gGraphicsOutputWatch = TRY(Event::OnProtocol(EFI_GRAPHICS_OUTPUT_PROTOCOL::Guid, OnGraphicsOutputNotify));
    UndoIfStartFails([] {
        gGraphicsOutputWatch.Close();
        gConsoleWatches = {};
    });
    for (UINTN index = 0; index < gConsoleWatches.size(); ++index) {
        gConsoleWatches[index] = Event::OnProtocol(WATCHED_PROTOCOLS[index], OnConsoleProtocolNotify).value_or(Event{});
    }
    // For the consoles that are there already.
    gConsoleWatches.front().Signal();
    gGraphicsOutputWatch.Signal();
    return EFI_SUCCESS;
}

void EnsurePostScreen() {
    if (!gPostScreenInitialized) {
        AdvancePostScreen(true);
    }
}

void SetConsoleScreenMode(EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
    if (auto* control = FindProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>()) {
        Ignore(control->SetMode(control, mode));
    }
}

void SignalConsoleInputReady() {
    if (gST->ConIn != nullptr) {
        gConsoleInputWatch.Close();
        Ignore(SignalEventGroup(PostScreenReadyEventGroupGuid));
    } else if (!gConsoleInputWatch) {
        gConsoleInputWatch =
            Event::OnProtocol(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::Guid, WaitConsoleInputThenSignal).value_or(Event{});
    }
}
