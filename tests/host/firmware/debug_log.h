// Collects the driver's diagnostics, and with them every text that it draws. With HOST_DEBUG_LOG set in the
// environment they are printed too.
#pragma once

#include "protocols/debug_print.h"
#include "tests/host/firmware/interface.h"

namespace host {

class DebugLog {
public:
    DebugLog();

    // Whether a text that contains `text` was drawn since the last Clear.
    bool Drew(std::string_view text) const;
    bool Contains(std::string_view text) const { return Text.contains(text); }
    // In the order of drawing.
    std::vector<std::string> DrawnTexts() const;
    void Clear() { Text.clear(); }

    Interface<DebugPrintProtocol> Protocol;
    std::string Text;

private:
    void Print(UINT32 level, const CHAR8* text);
};

} // namespace host
