#include "tests/host/firmware/debug_log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace host {

DebugLog::DebugLog() : Protocol{this, {.LevelMask = ~0U, .Print = Bind<&DebugLog::Print>::Call}} {}

bool DebugLog::Drew(std::string_view text) const {
    return Contains(text) && std::ranges::any_of(DrawnTexts(), [&](const auto& drawn) { return drawn.contains(text); });
}

std::vector<std::string> DebugLog::DrawnTexts() const {
    constexpr std::string_view PREFIX = "text: ";
    std::vector<std::string> texts;
    std::istringstream lines{Text};
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(PREFIX)) {
            texts.push_back(line.substr(PREFIX.size()));
        }
    }
    return texts;
}

void DebugLog::Print(UINT32 /*level*/, const CHAR8* text) {
    Text += text;
    if (std::getenv("HOST_DEBUG_LOG") != nullptr) {
        std::fputs(text, stderr);
    }
}

} // namespace host
