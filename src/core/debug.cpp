#include "core/debug.h"

#include "core/escapes.h"
#include "uefi/protocol.h"
#include "uefi/text.h"

bool IsDebugLevelEnabled(UINT32 level) {
    const auto* sink = FindOnce<DebugPrintProtocol>();
    return sink != nullptr && (sink->LevelMask & level) != 0;
}

void DebugPrintList(UINT32 level, std::string_view format, FormatArguments arguments) {
    if (IsDebugLevelEnabled(level)) {
        auto* sink = FindOnce<DebugPrintProtocol>();
        sink->Print(sink, level, ToUtf8(FormatList(Widen(format), arguments)).c_str());
    }
}

void TraceDrawnText(StringView text) {
    if (!IsDebugLevelEnabled(DEBUG_VERBOSE)) {
        return;
    }
    String line = StripEscapes(text);
    std::erase_if(line, IsWidthMarker);
    std::ranges::replace_if(line, [](CHAR16 character) { return character < u' '; }, u' ');
    if (!Trim(line).empty()) {
        DebugPrint(DEBUG_VERBOSE, "text: %s\n", line);
    }
}
