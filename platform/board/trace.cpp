#include "platform/board/trace.h"

#include "uefi/text.h"

namespace {

TraceSink gSink;

} // namespace

void SetTraceSink(TraceSink sink) {
    gSink = sink;
}

bool IsTracing() {
    return gSink != nullptr;
}

void Trace(std::string_view kind, std::string_view text) {
    if (!IsTracing()) {
        return;
    }
    for (const std::string_view piece : Split(text, '\n')) {
        std::string line{kind};
        line.append(": ").append(piece);
        std::erase(line, '\r');
        gSink(line);
    }
}

void LogBoardList(StringView format, FormatArguments arguments) {
    if (IsTracing()) {
        Trace("board", ToUtf8(FormatList(format, arguments)));
    }
}
