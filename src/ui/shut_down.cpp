#include "ui/shut_down.h"

#include "core/post_state.h"
#include "core/screen_buffer.h"
#include "core/text_width.h"
#include "forms/form_builder.h"
#include "forms/form_screen.h"
#include "forms/question_callback.h"
#include "forms/refresh_events.h"
#include "forms/variable_cache.h"
#include "uefi/protocols/hii_config.h"
#include "uefi/protocols/text_output.h"
#include "uefi/tables.h"

namespace {

// From this depth on, the setup loop of an outer hand-shake is still running.
constexpr UINTN NESTED_SETUP_DEPTH = 3;

void ResetConsole() {
    if (auto* console = gST->ConOut) {
        Ignore(console->Reset(console, false));
        Ignore(console->ClearScreen(console));
        Ignore(console->EnableCursor(console, true));
        InvalidateShownScreen();
    }
}

} // namespace

EFI_STATUS ShutDownBrowser(EFI_STATUS status) {
    if (gHandShakeDepth >= NESTED_SETUP_DEPTH && gFormScreen != nullptr) {
        gFormScreen->SetExitRequested(false);
        return status;
    }
    CloseAllRefreshEvents();
    RetrieveAllQuestions(EFI_BROWSER_ACTION_FORM_CLOSE);
    gCurrentValues.Free();
    FreeFormDatabase();
    FreeGlyphWidthCache();
    ResetConsole();
    return status;
}
