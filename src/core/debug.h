// Diagnostics, for a platform that offers the debug print protocol.
#pragma once

#include "protocols/debug_print.h"
#include "uefi/format.h"

bool IsDebugLevelEnabled(UINT32 level);
void DebugPrintList(UINT32 level, std::string_view format, FormatArguments arguments);

template <typename... Arguments>
void DebugPrint(UINT32 level, std::string_view format, const Arguments&... arguments) {
    DebugPrintList(level, format, {FormatArgument{arguments}...});
}

// Reports a text that is being drawn, as one line "text: ..." without escapes. Never give it a secret.
void TraceDrawnText(StringView text);
