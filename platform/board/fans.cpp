#include "platform/board/fans.h"

#include "platform/board/forms/board_forms.h"
#include "protocols/fan_info.h"
#include "protocols/fan_tuning.h"
#include "strings/platform/fans.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/hii_database.h"

#include <numeric>

namespace {

template <UINT16 Limit>
constexpr auto VALUES_BELOW = [] {
    std::array<UINT16, Limit + 1> values{};
    std::iota(values.begin(), values.end(), UINT16{0});
    values.back() = FAN_LIST_END;
    return values;
}();

constexpr FanCurve PRESETS[] = {
    {{40, 55, 65, 75, 85}, {20, 30, 45, 65}},
    {{30, 45, 60, 70, 80}, {30, 40, 60, 80}},
    {{25, 40, 50, 60, 70}, {45, 60, 75, 90}},
};

constexpr FanInfoRecord Fan(UINTN index, EFI_STRING_ID name, UINT8 sources, const UINT16* excludedDuties) {
    return {.NameId = name,
            .SourceCount = sources,
            .ExcludedTemps = VALUES_BELOW<20>.data(),
            .ExcludedDuties = excludedDuties,
            .MaxTemp = 90,
            .MinP5Temp = 40,
            .Presets = PRESETS,
            .SetupOffset = static_cast<UINT16>(SETUP_CPU_FAN_MODE.Offset + index * sizeof(FanSetupBlock))};
}

// Only a chassis fan may stand still. builder/board/monitor_tab.py offers the same sources.
constexpr FanInfoRecord FANS[] = {
    Fan(0, STR_CPU_FAN_1, 1, VALUES_BELOW<10>.data()),
    Fan(1, STR_CHASSIS_FAN_1, 2, VALUES_BELOW<0>.data()),
    Fan(2, STR_CHASSIS_FAN_2, 2, VALUES_BELOW<0>.data()),
    Fan(3, STR_CHASSIS_FAN_3, 0, VALUES_BELOW<0>.data()),
};

EFI_STATUS EFIAPI GetFanTable(UINT8* count, FanInfoRecord** table) {
    *count = std::size(FANS);
    *table = TRY(Buffer<FanInfoRecord>::CopyOf(FANS)).Release();
    return EFI_SUCCESS;
}

EFI_STATUS OpenFanTuning(EFI_QUESTION_ID /*question*/, const void* /*value*/) {
    auto* tool = TRY(LocateProtocol<FanTuningProtocol>());
    return tool->RunFanTuningScreen(tool);
}

} // namespace

EFI_STATUS InstallFanInfo() {
    static FanInfoProtocol protocol{.AlternateNameId = FAN_NO_NAME, .Records = FANS, .GetFanTable = GetFanTable};
    auto* database = TRY(LocateProtocol<EFI_HII_DATABASE_PROTOCOL>());
    const auto* packages = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(std::data(FANS_PACKAGE_LIST));
    EFI_HII_HANDLE names = nullptr;
    TRY(database->NewPackageList(database, packages, nullptr, &names));
    protocol.Strings = names;
    AttachToQuestion(QUESTION_FAN_TUNING, OpenFanTuning);
    return InstallOnNewHandle(protocol);
}
