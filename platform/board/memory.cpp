#include "platform/board/memory.h"

#include "platform/board/settings.h"
#include "protocols/easy_mode_strings.h"
#include "protocols/memory_info.h"
#include "protocols/setup_variable.h"
#include "strings/platform/easy_mode.h"
#include "uefi/format.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/hii_database.h"
#include "uefi/standard_protocols/hii_string.h"
#include "uefi/text.h"
#include "uefi/variable.h"

namespace {

constexpr UINT16 AUTOMATIC_DATA_RATE = 2133;
constexpr std::array<UINT16, 4> USUAL_DIMM_SIZES{0, 8192, 0, 8192};
constexpr std::array<MemoryProfile, 2> USUAL_PROFILES{{
    {.DataRate = 3200, .Tcl = 16, .TrcdTrp = 18, .Tras = 38},
    {.DataRate = 2666, .Tcl = 15, .TrcdTrp = 17, .Tras = 35},
}};

constexpr UINTN PLATFORM_DATA_SIZE = 22;
constexpr SetupField<BOOLEAN> PLATFORM_DATA_HAS_PROFILE{9};

MemoryProfileProtocol DescribeMemory() {
    MemoryProfileProtocol memory{.AutomaticDataRate = AUTOMATIC_DATA_RATE};
    for (UINTN slot = 0; slot < memory.DimmSizes.size(); ++slot) {
        memory.DimmSizes[slot] = BoardNumber(Narrow(Format(u"dimm_%d", slot)), USUAL_DIMM_SIZES[slot]);
    }
    const UINTN count = std::min<UINTN>(BoardNumber("memory_profiles", USUAL_PROFILES.size()), USUAL_PROFILES.size());
    for (UINTN index = 0; index < count; ++index) {
        MemoryProfile& profile = memory.Profiles[index] = USUAL_PROFILES[index];
        profile.DataRate = BoardNumber(Narrow(Format(u"profile_%d_rate", index + 1)), profile.DataRate);
        memory.ProfilePresent[index] = true;
    }
    return memory;
}

MemoryProfileProtocol& Memory() {
    static MemoryProfileProtocol memory = DescribeMemory();
    return memory;
}

// Makes the texts of one language from the formats of the board's package.
struct TextWriter {
    EFI_HII_STRING_PROTOCOL& Service;
    EFI_HII_HANDLE Package;
    std::string Language;

    template <typename... Arguments>
    EFI_STATUS Write(EFI_STRING_ID id, EFI_STRING_ID formatId, const Arguments&... arguments) const {
        std::array<CHAR16, 80> format{};
        UINTN size = sizeof(format);
        TRY(Service.GetString(&Service, Language.c_str(), Package, formatId, format.data(), &size, nullptr));
        return Service.SetString(&Service, Package, id, Language.c_str(), Format(format.data(), arguments...).c_str(),
                                 nullptr);
    }
};

EFI_STATUS WriteTexts(const EasyModeStringsProtocol& texts, const TextWriter& writer) {
    const MemoryProfileProtocol& memory = Memory();
    UINT32 total = 0;
    for (UINTN slot = 0; slot < memory.DimmSizes.size(); ++slot) {
        const UINT16 size = memory.DimmSizes[slot];
        TRY(writer.Write(texts.SlotTexts[slot], size != 0 ? STR_MODULE_FORMAT : STR_EMPTY_SLOT_FORMAT,
                         MEMORY_SLOT_NAMES[slot], size, DimmTypeOf(slot), memory.AutomaticDataRate));
        total += size;
    }
    for (UINTN index = 0; index < memory.Profiles.size(); ++index) {
        const MemoryProfile profile = memory.Profiles[index];
        TRY(writer.Write(texts.ProfileTexts[index], STR_PROFILE_FORMAT, UINT32{profile.DataRate}, profile.Tcl,
                         profile.TrcdTrp, profile.TrcdTrp, UINT16{profile.Tras}));
    }
    return writer.Write(STR_TOTAL_MEMORY, STR_TOTAL_MEMORY, total);
}

} // namespace

const MemoryProfileProtocol& InstalledMemory() {
    return Memory();
}

UINT8 DimmTypeOf(UINTN slot) {
    return BoardNumber(Narrow(Format(u"dimm_%d_type", slot)), DIMM_TYPE_DDR4);
}

EFI_STATUS InstallMemoryProfile() {
    TRY(InstallOnNewHandle(Memory()));
    std::array<UINT8, PLATFORM_DATA_SIZE> data{};
    for (UINTN index = 0; index < Memory().ProfilePresent.size(); ++index) {
        PLATFORM_DATA_HAS_PROFILE[index].Set(data, Memory().ProfilePresent[index]);
    }
    return WriteVariable(u"NBPlatformData", SetupVariableGuid, VARIABLE_BS, data);
}

EFI_STATUS InstallEasyModeStrings() {
    static EasyModeStringsProtocol texts{
        .ProcessorTextCount = 1,
        .ProcessorText = STR_PROCESSOR_SPEED,
        .SlotTextCount = std::size(MEMORY_SLOT_NAMES),
        .SlotTexts = {STR_SLOT_0, STR_SLOT_1, STR_SLOT_2, STR_SLOT_3},
        .MemoryTexts = {STR_TOTAL_MEMORY, STR_UNFILLED, STR_UNFILLED},
        .ProfileTexts = {STR_PROFILE_TIMINGS_1, STR_PROFILE_TIMINGS_2},
    };
    auto* database = TRY(LocateProtocol<EFI_HII_DATABASE_PROTOCOL>());
    auto* strings = TRY(LocateProtocol<EFI_HII_STRING_PROTOCOL>());
    const auto* packages = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(std::data(EASY_MODE_PACKAGE_LIST));
    TRY(database->NewPackageList(database, packages, nullptr, &texts.Strings));
    std::array<CHAR8, 128> languages{};
    UINTN size = languages.size();
    TRY(strings->GetLanguages(strings, texts.Strings, languages.data(), &size));
    for (const std::string_view language : Split(languages.data(), ';')) {
        TRY(WriteTexts(texts, {*strings, texts.Strings, std::string{language}}));
    }
    std::ranges::copy(Memory().DimmSizes, texts.SlotPopulated.begin());
    return InstallOnNewHandle(texts);
}
