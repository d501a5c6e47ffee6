#include "board/board_logo.h"

#include "core/board_info.h"
#include "core/languages.h"
#include "post/post_logo.h"
#include "protocols/memory_profile.h"
#include "protocols/setup_variable.h"
#include "uefi/protocol.h"

namespace {

// Two or four modules of up to 4 or 8 GB that have a profile, beside a processor that is not a low-power model.
bool DeservesMemoryProfileLogo() {
    const auto* memory = FindProtocol<MemoryProfileProtocol>();
    const auto brand = CpuBrandString();
    if (memory == nullptr || !brand || brand->contains("0S") || brand->contains("0T")) {
        return false;
    }
    const auto modules = std::ranges::count_if(memory->DimmSizes, std::identity{});
    const UINT16 largest = std::ranges::max(memory->DimmSizes);
    return std::ranges::any_of(memory->ProfilePresent, std::identity{}) && (modules == 2 || modules == 4) &&
           (largest == 4096 || largest == 8192) && ReadSetupField(SETUP_MEMORY_PROFILE_LOGO).value_or(0) != 0;
}

LogoVariant ChooseLogoVariant() {
    if (DeservesMemoryProfileLogo()) {
        return LOGO_MEMORY_PROFILE;
    }
    return CurrentLanguage() == "zh-chs" ? LOGO_SIMPLIFIED_CHINESE : LOGO_USUAL;
}

} // namespace

void DrawBoardLogo() {
    DrawLogoVariant(ChooseLogoVariant());
}
