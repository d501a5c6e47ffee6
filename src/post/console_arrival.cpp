#include "post/console_arrival.h"

#include "core/start_undo.h"
#include "graphics/video_modes.h"
#include "uefi/event.h"
#include "uefi/protocols/graphics_output.h"

namespace {

Event gGraphicsOutputWatch;

void EFIAPI OnGraphicsOutputNotify(EFI_EVENT /*event*/, void* /*context*/) {
    LocateGraphicsOutput();
}

} // namespace

EFI_STATUS RegisterConsoleNotifications() {
    gGraphicsOutputWatch = TRY(Event::OnProtocol(EFI_GRAPHICS_OUTPUT_PROTOCOL::Guid, OnGraphicsOutputNotify));
    UndoIfStartFails([] { gGraphicsOutputWatch.Close(); });
    // For a display that is there already.
    gGraphicsOutputWatch.Signal();
    return EFI_SUCCESS;
}
