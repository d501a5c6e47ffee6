// The console is slow, and often echoed to a serial line: a flush makes as few calls, with as few characters, as it
// can.
#include "core/pointer.h"
#include "core/screen_buffer.h"
#include "core/text_width.h"
#include "uefi/standard_protocols/hii_package.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/tables.h"

#include <optional>

namespace {

// Fewer unchanged cells than this are written again sooner than skipped by a cursor move.
constexpr UINTN MIN_SKIPPED_CELLS = 11;

// From Begin to before End.
struct Range {
    UINTN Begin = 0;
    UINTN End = 0;

    UINTN Size() const { return End - Begin; }
};

ScreenBuffer gShownScreenBuffer;
std::optional<Range> gDirtyRows;

UINTN GlyphCells(const ScreenCell& cell) {
    return IsWideChar(cell.Character) ? 2 : 1;
}

class ConsoleWriter {
public:
    explicit ConsoleWriter(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console) : Console{console} {}

    void FlushRow(UINTN row) {
        const UINTN begin = std::min(row * gScreenColumns, gScreenBuffer.size());
        const auto cells = ScreenRow(row);
        const auto shown = std::span{gShownScreenBuffer}.subspan(begin, cells.size());
        if (std::ranges::equal(cells, shown)) {
            return;
        }
        Ignore(Console.EnableCursor(&Console, false));
        HidePointerNear(row);
        // Writing the last cell of the grid would scroll the console.
        const UINTN end = std::min(begin + cells.size(), gScreenRows * gScreenColumns - 1);
        for (UINTN next = begin; next < end;) {
            const Range run = RunAt(next, end);
            WriteChanges(run);
            next = run.End;
        }
        std::ranges::copy(cells, shown.begin());
    }

private:
    static void HidePointerNear(UINTN row) {
        if (gPointer == nullptr) {
            return;
        }
        UINT32 x = 0;
        UINT32 y = 0;
        INT32 wheel = 0;
        Ignore(gPointer->GetPosition(gPointer, &x, &y, &wheel));
        const UINTN pointerRow = y / EFI_GLYPH_HEIGHT;
        if (row == 0 || (pointerRow + 1 >= row && pointerRow <= row + 1)) {
            HidePointer();
        }
    }

    // Whole glyphs of one attribute.
    static Range RunAt(UINTN begin, UINTN rowEnd) {
        UINTN end = begin;
        while (end < rowEnd && gScreenBuffer[end].Attribute == gScreenBuffer[begin].Attribute) {
            end += GlyphCells(gScreenBuffer[end]);
        }
        return {begin, std::min(end, rowEnd)};
    }

    // From the first glyph that differs to the last; no wide glyph, old or new, is left half written.
    static std::optional<Range> Difference(Range run) {
        std::optional<Range> difference;
        for (UINTN index = run.Begin; index < run.End; index += GlyphCells(gScreenBuffer[index])) {
            const bool coveredByChange = difference && index < difference->End;
            if (coveredByChange || gScreenBuffer[index] != gShownScreenBuffer[index]) {
                const UINTN cells = std::max(GlyphCells(gScreenBuffer[index]), GlyphCells(gShownScreenBuffer[index]));
                difference = {difference ? difference->Begin : index, std::min(index + cells, run.End)};
            }
        }
        return difference;
    }

    void WriteChanges(Range run) {
        const bool recoloured = !std::ranges::equal(std::span{gScreenBuffer}.subspan(run.Begin, run.Size()),
                                                    std::span{gShownScreenBuffer}.subspan(run.Begin, run.Size()), {},
                                                    &ScreenCell::Attribute, &ScreenCell::Attribute);
        if (run.Size() < MIN_SKIPPED_CELLS || recoloured) {
            Write(run);
        } else if (const auto changed = Difference(run)) {
            Write({changed->Begin - run.Begin >= MIN_SKIPPED_CELLS ? changed->Begin : run.Begin,
                   run.End - changed->End >= MIN_SKIPPED_CELLS ? changed->End : run.End});
        }
    }

    void Write(Range cells) {
        if (const UINT8 attribute = gScreenBuffer[cells.Begin].Attribute; Attribute != attribute) {
            Ignore(Console.SetAttribute(&Console, attribute));
            Attribute = attribute;
        }
        if (Cursor != cells.Begin) {
            Ignore(Console.SetCursorPosition(&Console, cells.Begin % gScreenColumns, cells.Begin / gScreenColumns));
        }
        String text;
        for (UINTN index = cells.Begin; index < cells.End; index += GlyphCells(gScreenBuffer[index])) {
            text += gScreenBuffer[index].Character;
        }
        Ignore(Console.OutputString(&Console, text.c_str()));
        // The console may be wider than the grid, so a row's end does not lead to the next row's start.
        Cursor = cells.End % gScreenColumns != 0 ? std::optional{cells.End} : std::nullopt;
    }

    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& Console;
    // What this flush has left the console with.
    std::optional<UINT8> Attribute;
    std::optional<UINTN> Cursor;
};

} // namespace

void MarkRowsDirty(UINTN first, UINTN last) {
    const Range rows{std::min(first, last), std::max(first, last) + 1};
    gDirtyRows =
        gDirtyRows ? Range{std::min(gDirtyRows->Begin, rows.Begin), std::max(gDirtyRows->End, rows.End)} : rows;
}

void MarkScreenDirty() {
    MarkRowsDirty(0, gScreenRows - 1);
}

void FlushScreenBuffer() {
    if (!gDirtyRows || gST->ConOut == nullptr || gDirtyRows->Begin >= gScreenRows) {
        return;
    }
    const Range rows = *std::exchange(gDirtyRows, std::nullopt);
    ConsoleWriter writer{*gST->ConOut};
    for (UINTN row = rows.Begin; row < std::min(rows.End, gScreenRows); ++row) {
        writer.FlushRow(row);
    }
}

void InvalidateShownScreen() {
    gShownScreenBuffer.fill({});
    MarkScreenDirty();
}

void NoteConsoleCleared() {
    gShownScreenBuffer.fill({u' ', DEFAULT_TEXT_ATTRIBUTE});
}

void ClearScreenWithAttribute(UINT8 attribute) {
    ClearScreenBuffer(attribute);
    if (auto* console = gST->ConOut) {
        Ignore(console->EnableCursor(console, false));
        Ignore(console->SetAttribute(console, attribute));
        Ignore(console->ClearScreen(console));
        // Clearing makes the firmware's console count its cursor as shown again. A driver's text box then puts it
        // back on the screen when it closes, as a dash over the page.
        Ignore(console->EnableCursor(console, false));
    }
    InvalidateShownScreen();
}
