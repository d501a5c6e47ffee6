// Runs the text services of the driver's core against the firmware's own console and font.

#include "core/post_messages.h"
#include "core/text_width.h"
#include "tests/system/payloads/payload.h"

namespace {

constexpr UINTN LOGO_ROWS = 4;

void ReportMeasurements() {
    const auto line = RenderStringToBitmap(u"Hello", 0xFF0000, 0x0000FF).value_or(RenderedString{});
    const auto red = std::ranges::count(line.Pixels, 0xFF, &EFI_GRAPHICS_OUTPUT_BLT_PIXEL::Red);
    const auto blue = std::ranges::count(line.Pixels, 0xFF, &EFI_GRAPHICS_OUTPUT_BLT_PIXEL::Blue);
    WritePostMessage(Format(u"width %d, bitmap %dx%d, red %d, blue %d", GetTextWidth(u"\uFFF1Hello\uFFF0"), line.Width,
                            line.Height, red, blue),
                     true);
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    ResetPostArea();
    ClearScreenWithAttribute(DEFAULT_TEXT_ATTRIBUTE);
    DrawStringAt(0, LOGO_ROWS - 1, u"\x1B[41m    ", DEFAULT_TEXT_ATTRIBUTE);
    ShiftPostTextDown(LOGO_ROWS);
    for (int line = 1; line <= 30; ++line) {
        WritePostMessage(Format(u"line %d", line), true);
    }
    WritePostMessage(u"\x1B[1;37;44m" + String(80, u'A') + u"\x1B[1;37;44m" + String(20, u'B'), true);
    ReportMeasurements();
    Linger();
}
