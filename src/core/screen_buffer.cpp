#include "core/screen_buffer.h"

#include "core/debug.h"
#include "core/escapes.h"
#include "core/text_width.h"
#include "uefi/standard_protocols/text_output.h"

namespace {

constexpr UINTN MENU_FRAME_COLUMN = 17;

// The cells from `index` to the end of the grid.
std::span<ScreenCell> CellsFrom(UINTN index) {
    const auto grid = std::span{gScreenBuffer}.first(std::min(gScreenRows * gScreenColumns, gScreenBuffer.size()));
    return grid.subspan(std::min(index, grid.size()));
}

void DrawFrameLine(UINTN row, UINTN width, CHAR16 left, CHAR16 right) {
    DrawStringAt(MENU_FRAME_COLUMN, row, left + String(std::max<UINTN>(width, 2) - 2, u'─') + right, 0);
}

} // namespace

std::span<ScreenCell> ScreenRow(UINTN row) {
    const auto rest = std::span{gScreenBuffer}.subspan(std::min(row * gScreenColumns, gScreenBuffer.size()));
    return rest.first(std::min(gScreenColumns, rest.size()));
}

void ClearScreenBuffer(UINT8 attribute) {
    gScreenBuffer.fill({u' ', attribute});
}

void DrawStringAt(UINTN column, UINTN row, StringView text, UINT8 attribute) {
    const UINTN width = row < gScreenRows ? TextCells(text) : 0;
    if (width == 0) {
        return;
    }
    TraceDrawnText(text);
    const auto cells = CellsFrom(row * gScreenColumns + column);
    if (attribute != 0) {
        for (ScreenCell& cell : cells.first(std::min(width, cells.size()))) {
            cell.Attribute = attribute;
        }
    }
    UINT8 current = attribute;
    for (UINTN index = 0; !text.empty() && index < cells.size();) {
        if (const auto color = ParseColorEscape(text)) {
            current = color->ApplyTo(attribute);
        } else if (EscapeLength(text) == 0 && !IsWidthMarker(text.front())) {
            cells[index] = {text.front(), current != 0 ? current : cells[index].Attribute};
            index += IsWideChar(text.front()) ? 2 : 1;
        }
        text.remove_prefix(std::max<UINTN>(EscapeLength(text), 1));
    }
}

void PutCharAt(CHAR16 character, UINTN cellIndex) {
    if (const auto cells = CellsFrom(cellIndex); !cells.empty()) {
        cells.front() = {character, EFI_WHITE};
    }
}

void DrawMenuFrame(UINTN row, UINTN width, UINTN height) {
    if (height == 0) {
        return;
    }
    DrawFrameLine(row, width, u'┌', u'┐');
    DrawFrameLine(row + height - 1, width, u'└', u'┘');
    for (UINTN side = row + 1; side < row + height - 1; ++side) {
        DrawStringAt(MENU_FRAME_COLUMN, side, u"│", 0);
        DrawStringAt(MENU_FRAME_COLUMN + width - 1, side, u"│", 0);
    }
}
