#include "post/text_post_screen.h"

#include "core/hooks.h"
#include "core/pointer.h"
#include "core/post_messages.h"
#include "core/post_state.h"
#include "core/text_modes.h"
#include "graphics/boot_graphics_table.h"
#include "graphics/graphics_output.h"
#include "graphics/logo_screen.h"
#include "post/console_arrival.h"
#include "protocols/post_screen.h"
#include "uefi/firmware_file.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/tables.h"

namespace {

constexpr Size TEXT_CELL{8, 19};

void PrepareConsole(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console) {
    SetConsoleScreenMode(EfiConsoleControlScreenText);
    if (const auto grid = QueryConsoleGrid(); grid && grid->ExceedsBothWays(ScreenGrid())) {
        SetConsoleTextMode();
    }
    Ignore(console.EnableCursor(&console, false));
    Ignore(console.SetAttribute(&console, DEFAULT_TEXT_ATTRIBUTE));
    Ignore(console.ClearScreen(&console));
    NoteConsoleCleared();
}

// Gives the number of text rows that it takes.
Result<UINTN> DrawPostScreenImage() {
    const Size screen = TRY(GetGraphicsResolution());
    const TextGrid grid = QueryConsoleGrid().value_or(ScreenGrid());
    // The console centres its text on the screen.
    const Rect textArea = Rect::Of(screen).Centered(
        {static_cast<int>(grid.Columns) * TEXT_CELL.Width, static_cast<int>(grid.Rows) * TEXT_CELL.Height});
    Buffer<> file = TRY(ReadFileDataFromFv(PostScreenImageGuid));
    HidePointer();
    const DrawnImage image = TRY(DrawImageOnScreen(std::move(file), {PLACE_TOP_LEFT, textArea.Origin()}, false));
    return (image.Extent.Height + TEXT_CELL.Height - 1) / TEXT_CELL.Height;
}

} // namespace

void RedrawPostScreen() {
    if (gST->ConOut == nullptr) {
        return;
    }
    PrepareConsole(*gST->ConOut);
    Ignore(InvalidateBgrt());
    // A boot menu, the flash screen (the same phase) or a boot has the screen now.
    if (gPostStatus >= POST_STATUS_BOOT_MENU) {
        return;
    }
    EnterPhase(POST_STATUS_TEXT_SCREEN);
    ShiftPostTextDown(DrawPostScreenImage().value_or(0));
    CallHooks(HOOK_POST_SCREEN_REDRAWN);
    SignalConsoleInputReady();
    RefreshPointer();
}
