#include "ui/questions/link_icons.h"

#include "art/questions.h"
#include "core/hii_strings.h"
#include "forms/special_lookup.h"
#include "graphics/image_files.h"

namespace {

constexpr StringView ICON_PREFIX = u"TVKGUID:";

// A help text names each by the GUID of its smallest rendition.
constexpr Artwork FormLinkIconTable[] = {
    ART_LINK_CPU,    ART_LINK_CHIPSET, ART_LINK_STORAGE, ART_LINK_POWER,  ART_LINK_USB,   ART_LINK_PORT,
    ART_LINK_MEMORY, ART_LINK_VOLTAGE, ART_LINK_FAN,     ART_LINK_SHIELD, ART_LINK_BOOT,  ART_LINK_DRIVER,
    ART_LINK_STAR,   ART_LINK_HEALTH,  ART_LINK_PROFILE, ART_LINK_TIMER,  ART_LINK_SHELL,
};

bool IsExitCommand(const ControlRecord& link) {
    const auto special = GetSpecialQuestionValue(link);
    return special && (special->Record->Flags & SPECIAL_FLAG_KIND) != 0 &&
           special->Record->Kind == SpecialKind::ExitCommand;
}

} // namespace

const Artwork& FindFormLinkIcon(const ControlRecord& link) {
    const String help = GetHiiString(link.HiiHandle, link.HelpId, "en-US").value_or(String{});
    if (help.starts_with(ICON_PREFIX)) {
        const auto key = ParseGuidText(StringView{help}.substr(ICON_PREFIX.size()));
        const auto* icon =
            std::ranges::find_if(FormLinkIconTable, [&](const Artwork& each) { return each.Standard == key; });
        return icon != std::end(FormLinkIconTable) ? *icon : ART_LINK_FORM;
    }
    if (IsExitCommand(link)) {
        return ART_LINK_EXIT;
    }
    return link.Has(CONTROL_FLAG_INTERACTIVE) ? ART_LINK_FORM : ART_LINK_GENERIC;
}
