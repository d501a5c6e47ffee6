#include "platform/emulator/diagnostics.h"

#include "platform/board/trace.h"
#include "platform/emulator/ports.h"
#include "protocols/debug_print.h"
#include "uefi/event.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/status_code.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/text.h"

namespace {

constexpr UINT16 DEBUG_CONSOLE_PORT = 0xE9;
constexpr std::string_view DRAWN_TEXT_PREFIX = "text: ";

using StatusCodeListener = decltype(EFI_STATUS_CODE_RUNTIME_PROTOCOL::ReportStatusCode);

struct EFI_RSC_HANDLER_PROTOCOL {
    static constexpr EFI_GUID Guid = "86212936-0E76-41C8-A03A-2AF2FC1C39E2"_guid;

    EFI_STATUS(EFIAPI* Register)(StatusCodeListener listener, EFI_TPL tpl);
    EFI_STATUS(EFIAPI* Unregister)(StatusCodeListener listener);
};

void WriteToDebugConsole(std::string_view line) {
    const TplGuard wholeLine{TPL_HIGH_LEVEL};
    for (const char character : line) {
        OutByte(DEBUG_CONSOLE_PORT, character);
    }
    OutByte(DEBUG_CONSOLE_PORT, '\n');
}

void EFIAPI Print(DebugPrintProtocol* /*self*/, UINT32 level, const CHAR8* text) {
    const std::string_view line{text};
    if (level == DEBUG_VERBOSE && line.starts_with(DRAWN_TEXT_PREFIX)) {
        Trace("drawn", line.substr(DRAWN_TEXT_PREFIX.size()));
    } else {
        Trace("debug", line);
    }
}

DebugPrintProtocol gDebugPrint{DEBUG_ERROR | DEBUG_WARN | DEBUG_INFO | DEBUG_VERBOSE, Print};

// The stock drivers, which report hundreds of codes, all name themselves; the setup driver does not.
EFI_STATUS EFIAPI OnStatusCode(EFI_STATUS_CODE_TYPE type, EFI_STATUS_CODE_VALUE value, UINT32 /*instance*/,
                               const EFI_GUID* callerId, const void* /*data*/) {
    if (callerId == nullptr) {
        Trace("status", Narrow(Format(u"%08X %08X", type, value)));
    }
    return EFI_SUCCESS;
}

// The router lives on under the operating system, and this driver does not.
void EFIAPI StopListening(EFI_EVENT /*event*/, void* router) {
    Ignore(static_cast<EFI_RSC_HANDLER_PROTOCOL*>(router)->Unregister(OnStatusCode));
}

EFI_STATUS ListenToStatusCodes() {
    auto* router = TRY(LocateProtocol<EFI_RSC_HANDLER_PROTOCOL>());
    TRY(Event::Create(EVT_SIGNAL_EXIT_BOOT_SERVICES, TPL_NOTIFY, StopListening, router)).Release();
    // At this level a listener is called at once, and so in order with the rest of the trace.
    return router->Register(OnStatusCode, TPL_HIGH_LEVEL);
}

decltype(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::OutputString) gConsoleOutputString;

EFI_STATUS EFIAPI OutputAndTrace(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* self, const CHAR16* text) {
    const EFI_STATUS status = gConsoleOutputString(self, text);
    if (StringView{text}.find_first_not_of(u" \r\n") != StringView::npos) {
        Trace("console", ToUtf8(text));
    }
    return status;
}

} // namespace

EFI_STATUS StartDiagnostics() {
    SetTraceSink(WriteToDebugConsole);
    TRY(InstallOnNewHandle(gDebugPrint));
    return ListenToStatusCodes();
}

void TraceTextConsole() {
    if (IsTracing()) {
        gConsoleOutputString = std::exchange(gST->ConOut->OutputString, OutputAndTrace);
    }
}
