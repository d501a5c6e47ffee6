#include "ui/shut_down.h"

#include "core/screen_buffer.h"
#include "core/text_width.h"
#include "forms/form_builder.h"
#include "forms/question_callback.h"
#include "forms/refresh_events.h"
#include "forms/variable_cache.h"
#include "graphics/pointer.h"
#include "uefi/standard_protocols/hii_config.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/tables.h"
#include "ui/application.h"
#include "ui/header_items.h"
#include "widgets/graphic_screen.h"

namespace {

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
    gLanguageQuestion.reset();
    StopPointer();
    CloseAllRefreshEvents();
    RetrieveAllQuestions(gApplication, EFI_BROWSER_ACTION_FORM_CLOSE);
    gCurrentValues.Free();
    FreeFormDatabase();
    FreeGlyphWidthCache();
    StopGraphicScreen();
    ResetConsole();
    return status;
}
