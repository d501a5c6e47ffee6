#include "boot_menus/bbs_menu.h"

#include "boot/boot_now_list.h"
#include "core/hooks.h"
#include "core/screen_buffer.h"
#include "core/text_modes.h"
#include "graphics/video_modes.h"
#include "uefi/result.h"
#include "uefi/standard_protocols/text_input.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/tables.h"
#include "widgets/line_window.h"

namespace {

constexpr int MAX_VISIBLE_ROWS = 8;
constexpr UINTN MAX_NAME_LENGTH = 28;

constexpr UINTN FRAME_LEFT = 17;
constexpr UINTN FRAME_WIDTH = 35;
constexpr UINTN TITLE_COLUMN = 30;
constexpr UINTN TITLE_ROW = 8;
constexpr UINTN NAME_COLUMN = 20;
constexpr UINTN FIRST_ROW = 10;
constexpr UINTN ARROW_COLUMN = 50;
constexpr UINTN ERASED_COLUMNS = 43;

void PutChar(CHAR16 character, UINTN column, UINTN row) {
    if (row < gScreenRows) {
        PutCharAt(character, row * gScreenColumns + column);
    }
}

String Truncated(const String& name) {
    constexpr StringView DOTS = u"...";
    return name.size() <= MAX_NAME_LENGTH ? name : name.substr(0, MAX_NAME_LENGTH - DOTS.size()).append(DOTS);
}

// The next one: a key that is waiting was not meant for what the screen shows now.
Result<EFI_INPUT_KEY> WaitForKey() {
    auto* input = gST->ConIn;
    if (input == nullptr) {
        return EFI_UNSUPPORTED;
    }
    EFI_INPUT_KEY key{};
    while (!IsError(input->ReadKeyStroke(input, &key))) {
    }
    UINTN index = 0;
    TRY(gBS->WaitForEvent(1, &input->WaitForKey, &index));
    return IsError(input->ReadKeyStroke(input, &key)) ? EFI_INPUT_KEY{} : key;
}

class BbsMenu {
public:
    void Draw() const {
        DrawStringAt(TITLE_COLUMN, TITLE_ROW, u"BBS MENU", EFI_WHITE);
        DrawMenuFrame(TITLE_ROW - 1, FRAME_WIDTH, 3);
        DrawRows(View.TopLine(), View.BottomLine());
        DrawArrows(false, true);
    }

    // `step` is 1 or -1.
    void Move(int step) {
        const int next = Selected + step;
        if (next < 0 || next >= Count()) {
            return;
        }
        const int before = std::exchange(Selected, next);
        if (Selected < View.TopLine() || Selected > View.BottomLine()) {
            View.Reveal(Selected);
            DrawRows(View.TopLine(), View.BottomLine());
        } else {
            DrawRows(std::min(before, Selected), std::max(before, Selected));
        }
        if (step < 0) {
            DrawArrows(Selected > 0, Selected < Count() - View.VisibleCount());
        } else {
            DrawArrows(Selected >= View.VisibleCount(), Selected < Count() - 1);
        }
    }

    int Selected = 0;

private:
    static int Count() { return static_cast<int>(gBootNowNames.size()); }

    // This also erases an arrow in one of these rows.
    void DrawRows(int first, int last) const {
        for (int entry = first; entry <= last; ++entry) {
            const UINTN row = FIRST_ROW + entry - View.TopLine();
            DrawStringAt(NAME_COLUMN, row, String(ERASED_COLUMNS, u' '), 0);
            DrawStringAt(NAME_COLUMN, row, Truncated(gBootNowNames[entry].Name),
                         entry == Selected ? EFI_WHITE : DEFAULT_TEXT_ATTRIBUTE);
        }
        DrawMenuFrame(FIRST_ROW - 1, FRAME_WIDTH, View.VisibleCount() + 2);
        PutChar(u'├', FRAME_LEFT, FIRST_ROW - 1);
        PutChar(u'┤', FRAME_LEFT + FRAME_WIDTH - 1, FIRST_ROW - 1);
        MarkScreenDirty();
    }

    void DrawArrows(bool up, bool down) const {
        if (up && View.NeedsScroll()) {
            PutChar(u'▲', ARROW_COLUMN, FIRST_ROW);
        }
        if (down && View.NeedsScroll()) {
            PutChar(u'▼', ARROW_COLUMN, FIRST_ROW + View.VisibleCount() - 1);
        }
    }

    LineWindow View{MAX_VISIBLE_ROWS, Count()};
};

} // namespace

void ShowBbsMenu() {
    if (gST->ConOut == nullptr) {
        return;
    }
    SetConsoleTextMode();
    ClearGraphicsScreen();
    ClearScreenWithAttribute(DEFAULT_TEXT_ATTRIBUTE);
    BbsMenu menu;
    menu.Draw();
    Ignore(gST->ConOut->SetCursorPosition(gST->ConOut, NAME_COLUMN, FIRST_ROW));
    for (FlushScreenBuffer(); const auto key = WaitForKey(); FlushScreenBuffer()) {
        if (key->ScanCode == SCAN_ESC) {
            gBootNowSelection = gBootNowNames.empty() ? NO_BOOT_NOW_SELECTION : gBootNowNames.front().Index;
            CallHooks(HOOK_POST_COMPLETE);
            return;
        }
        if (key->UnicodeChar == u'\r' && !gBootNowNames.empty()) {
            gBootNowSelection = gBootNowNames[menu.Selected].Index;
            return;
        }
        if (key->ScanCode == SCAN_UP || key->ScanCode == SCAN_DOWN) {
            menu.Move(key->ScanCode == SCAN_UP ? -1 : 1);
        }
    }
}
