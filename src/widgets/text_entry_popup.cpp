#include "widgets/text_entry_popup.h"

#include "core/hii_strings.h"
#include "core/hooks.h"
#include "graphics/edit_field.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_metrics.h"
#include "widgets/key_reader.h"
#include "widgets/modal_loop.h"

namespace {

constexpr int COLUMN_WIDTH = 8;
constexpr int FIELD_TOP_GAP = 19;

bool IsPrintableAscii(CHAR16 character) {
    return character >= u' ' && character <= u'~';
}

int ColumnsOf(int windowWidth) {
    return std::max(windowWidth / COLUMN_WIDTH - 1, 1);
}

} // namespace

EFI_STATUS TextEntryPopup::Open(String title, StringView text, UINTN maxLength, bool masked) {
    TRY(Editor.Allocate(maxLength, maxLength));
    Editor.SetText(text);
    Title = std::move(title);
    Masked = masked;

    const LayoutMetrics& layout = CurrentLayout();
    const TextEntryMetrics& metrics = layout.TextEntry;
    const String shown = Editor.ShownText(Masked);
    const int widest = std::max(StringPixelWidth(Title, TitleFont), StringPixelWidth(shown, layout.Font));
    const int width = LimitToScreen({metrics.ExtraWidth + widest, 0}).Width;
    const int oneRow =
        metrics.TopMargin + metrics.TitleGap + metrics.FieldBand + metrics.BottomMargin + layout.LineHeight;
    const int columns = ColumnsOf(width);
    const int moreRows = Masked ? 0 : std::max(static_cast<int>(maxLength) - 1, 0) / columns;
    CenterOnScreen({width, oneRow + moreRows * layout.EditField.Height});
    RowCount = 1 + (Bounds().Height - oneRow) / layout.EditField.Height;
    return EFI_SUCCESS;
}

Rect TextEntryPopup::FieldArea(UINTN row) const {
    const TextEntryMetrics& metrics = CurrentLayout().TextEntry;
    const int height = CurrentLayout().EditField.Height;
    return {Bounds().X + metrics.FieldMargin,
            Bounds().Y + metrics.TopMargin + metrics.TitleGap + FIELD_TOP_GAP + static_cast<int>(row) * height,
            Bounds().Width - 2 * metrics.FieldMargin, height};
}

// Unlike a wrapped message, the lines keep every character, so that the caret has a place between any two.
std::vector<TextEntryPopup::Line> TextEntryPopup::WrapLines(StringView text) const {
    const LayoutMetrics& layout = CurrentLayout();
    const int room = FieldArea(0).Width - 2 * layout.EditField.PlainTextX;
    std::vector<Line> lines;
    UINTN start = 0;
    do {
        StringView line = text.substr(start, ColumnsOf(Bounds().Width));
        line = line.substr(0, std::max<UINTN>(FitCharCount(line, layout.Font, room), 1));
        const bool goesOn = start + line.size() < text.size();
        UINTN last = line.find_first_of(u"\r\n");
        if (last != StringView::npos) {
            // A CR LF pair is one break.
            last += text.substr(start + last).starts_with(u"\r\n") ? 1 : 0;
        } else if (goesOn) {
            last = line.rfind(u' ');
        }
        line = last != StringView::npos ? text.substr(start, last + 1) : line;
        lines.push_back({start, String{line.substr(0, line.find_first_of(u"\r\n"))}});
        start += line.size();
    } while (start < text.size());
    return lines;
}

UINTN TextEntryPopup::RowOfCaret(std::span<const Line> lines) const {
    return std::ranges::upper_bound(lines, Editor.Caret(), {}, &Line::Start) - lines.begin() - 1;
}

std::vector<TextEntryPopup::Line> TextEntryPopup::VisibleLines() const {
    std::vector<Line> lines = WrapLines(Editor.ShownText(Masked));
    if (const UINTN row = RowOfCaret(lines); row >= RowCount) {
        lines.erase(lines.begin(), lines.begin() + static_cast<INTN>(row + 1 - RowCount));
    }
    lines.resize(RowCount, {Editor.Text().size() + 1, {}});
    return lines;
}

EFI_STATUS TextEntryPopup::Draw() {
    TRY(Panel::Draw());
    const std::vector<Line> lines = VisibleLines();
    const UINTN caretRow = RowOfCaret(lines);
    for (UINTN row = 0; row < lines.size(); ++row) {
        TRY(DrawEditField({.Area = FieldArea(row),
                           .Text = lines[row].Text,
                           .Font = CurrentLayout().Font,
                           .Active = Editor.IsEditing() && row == caretRow,
                           .Editing = Editor.IsEditing(),
                           .CaretIndex = row == caretRow ? Editor.Caret() - lines[row].Start : 0,
                           .ShowCaret = Editor.CaretShown && row == caretRow,
                           .Masked = Masked}));
    }
    return EFI_SUCCESS;
}

EFI_STATUS TextEntryPopup::HandleAction(ActionRecord& action) {
    const EFI_STATUS window = Panel::HandleAction(action);
    const ActionCode code = action.Code();
    if (window == CLOSE_LOOP || code == ACTION_ABORT) {
        Editor.CancelEdit();
        return CLOSE_LOOP;
    }
    if (Handled(window)) {
        return window;
    }
    if (action.IsTimer()) {
        return Editor.Blink() ? EFI_SUCCESS : NOT_HANDLED;
    }
    if (!action.IsKey()) {
        return code == ACTION_CLICK ? PlaceCaret(action.Pointer.Position) : NOT_HANDLED;
    }
    if (code == ACTION_SELECT) {
        Accepted = true;
        return CLOSE_LOOP;
    }
    if (code != ACTION_UP && code != ACTION_DOWN && !Editor.HandleEditingKey(code)) {
        TypeKey(action.Key);
    }
    return EFI_SUCCESS;
}

EFI_STATUS TextEntryPopup::PlaceCaret(Point pointer) {
    const LayoutMetrics& layout = CurrentLayout();
    const std::vector<Line> lines = VisibleLines();
    for (UINTN row = 0; row < lines.size(); ++row) {
        if (const Rect field = FieldArea(row); field.Contains(pointer)) {
            const int x = pointer.X - field.X - layout.EditField.PlainTextX;
            Editor.BeginEdit();
            Editor.MoveCaret(lines[row].Start + CaretIndexFromX(lines[row].Text, layout.Font, x));
            return EFI_SUCCESS;
        }
    }
    return NOT_HANDLED;
}

void TextEntryPopup::TypeKey(const KeyRecord& key) {
    if (key.UnicodeChar == CHAR_NULL) {
        if (key.ScanCode != SCAN_NULL && !IsLockKey(key)) {
            CallHooks(HOOK_UNHANDLED_KEY);
        }
    } else if (Masked && !IsPrintableAscii(key.UnicodeChar)) {
        CallHooks(HOOK_UNHANDLED_KEY);
    } else {
        Editor.Type(key.UnicodeChar);
    }
}

EFI_STATUS RunTextInputBox(DialogLook look, EFI_STRING_ID title, UINTN maxLength, bool masked, String& text) {
    TextEntryPopup popup{look};
    TRY(popup.Open(OwnText(title), text, maxLength, masked));
    const EFI_STATUS status = RunModalLoop(popup);
    popup.Close();
    TRY(status);
    if (!popup.IsAccepted()) {
        return EFI_UNSUPPORTED;
    }
    Wipe(text);
    text = popup.Text();
    return EFI_SUCCESS;
}
