#include "forms/prompt_options.h"

#include "core/escapes.h"
#include "core/hii_strings.h"
#include "forms/form_records.h"

namespace {

// A 64-bit number has no more.
constexpr UINT32 MAX_DECIMALS = 19;

void Apply(const ControlEscape& escape, PromptOptions& options) {
    const UINT32 field = escape.Fields.empty() ? 0 : escape.Fields.front();
    switch (escape.Code) {
    case u'a':
        options.AutoAllowed = field != 0;
        break;
    case u'f':
        options.Decimals = std::min(field, MAX_DECIMALS);
        break;
    case u'w':
        options.WarnThreshold = field;
        break;
    case u's':
        options.Masked = true;
        break;
    default:
        break;
    }
}

} // namespace

PromptOptions ReadPromptOptions(const ControlRecord& control) {
    const String prompt = GetHiiString(control.HiiHandle, control.PromptId, "en-US").value_or(String{});
    PromptOptions options;
    for (StringView rest = prompt; EscapeLength(rest) != 0; rest.remove_prefix(EscapeLength(rest))) {
        if (const auto escape = ParseControlEscape(rest)) {
            Apply(*escape, options);
        }
    }
    return options;
}
