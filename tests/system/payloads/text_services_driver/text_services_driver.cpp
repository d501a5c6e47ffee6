// Sends the driver POST messages, and runs its text measurement against the firmware's own font.

#include "core/text_width.h"
#include "protocols/boot_flow.h"
#include "protocols/post_manager.h"
#include "tests/system/payloads/payload.h"
#include "uefi/protocol.h"

namespace {

void Show(const String& message) {
    Ignore(FindProtocol<PostManagerProtocol>()->ShowPostMessage(message.c_str()));
}

void ReportMeasurements() {
    const auto line = RenderStringToBitmap(u"Hello", 0xFF0000, 0x0000FF).value_or(RenderedString{});
    const auto red = std::ranges::count(line.Pixels, 0xFF, &EFI_GRAPHICS_OUTPUT_BLT_PIXEL::Red);
    const auto blue = std::ranges::count(line.Pixels, 0xFF, &EFI_GRAPHICS_OUTPUT_BLT_PIXEL::Blue);
    Show(Format(u"width %d, bitmap %dx%d, red %d, blue %d", GetTextWidth(u"\uFFF1Hello\uFFF0"), line.Width, line.Height,
                red, blue));
}

void EFIAPI OnPostWaitStart(EFI_EVENT /*event*/, void* /*context*/) {
    for (int line = 1; line <= 30; ++line) {
        Show(Format(u"line %d", line));
    }
    Show(u"\x1B[1;37;44m" + String(80, u'A') + u"\x1B[1;37;44m" + String(20, u'B'));
    ReportMeasurements();
}

} // namespace

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    TRY(Event::OnProtocol(PostWaitStartEventGuid, OnPostWaitStart)).Release();
    return EFI_SUCCESS;
}
