// What the platform tells a test that watches it: one line "kind: text" for each thing that happens.
#pragma once

#include "uefi/format.h"

using TraceSink = void (*)(std::string_view line);

// Until there is a sink, nothing is traced.
void SetTraceSink(TraceSink sink);
bool IsTracing();

// `text` is UTF-8. Each of its lines that is not empty gives one line of the trace.
void Trace(std::string_view kind, std::string_view text);

// The board's log: what a simulated chip or a board protocol was told.
void LogBoardList(StringView format, FormatArguments arguments);

template <typename... Arguments>
void LogBoard(StringView format, const Arguments&... arguments) {
    LogBoardList(format, {FormatArgument{arguments}...});
}
