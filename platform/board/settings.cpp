#include "platform/board/settings.h"

#include "uefi/event.h"
#include "uefi/text.h"

namespace {

struct Setting {
    std::string Name;
    std::string Value;
};

// Changed from a timer, so it is touched only at TPL_NOTIFY.
constinit std::vector<Setting> gSettings;

} // namespace

void ApplyBoardSettings(std::string_view lines) {
    const TplGuard guard{TPL_NOTIFY};
    for (const std::string_view line : Split(lines, '\n')) {
        const UINTN equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view name = line.substr(0, equals);
        std::erase_if(gSettings, [name](const Setting& setting) { return setting.Name == name; });
        gSettings.push_back({std::string{name}, std::string{line.substr(equals + 1)}});
    }
}

std::optional<std::string> BoardText(std::string_view name) {
    const TplGuard guard{TPL_NOTIFY};
    const auto found = std::ranges::find(gSettings, name, &Setting::Name);
    return found != gSettings.end() ? std::optional{found->Value} : std::nullopt;
}

UINT64 BoardNumber(std::string_view name, UINT64 fallback) {
    const auto text = BoardText(name);
    return text ? StrToNumber(Widen(*text), SIGNED_DECIMAL) : fallback;
}

std::optional<std::vector<UINT8>> BoardBytes(std::string_view name) {
    const auto text = BoardText(name);
    if (!text) {
        return std::nullopt;
    }
    std::vector<UINT8> bytes;
    for (UINTN index = 0; index + 1 < text->size(); index += 2) {
        bytes.push_back(StrToNumber(Widen(text->substr(index, 2)), 16));
    }
    return bytes;
}
