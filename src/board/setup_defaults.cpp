#include "board/setup_defaults.h"

#include "core/browser_data.h"
#include "forms/callback_context.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "protocols/board_setup.h"
#include "protocols/browser_variables.h"
#include "protocols/setup_variable.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

#include <array>

namespace {

struct BoardValue {
    UINTN SetupOffset;
    UINTN Source;
};

constexpr BoardValue BOARD_VALUES[] = {{3993, 19}, {3986, 1},  {3981, 2},  {3990, 3},  {3982, 4},  {3989, 8}, {3983, 9},
                                       {3984, 10}, {3985, 11}, {3987, 12}, {3988, 13}, {3992, 14}, {3991, 5}};

EFI_STATUS SwitchRaidModeOn() {
    constexpr StringView NAME = u"TavrikPlatformConfig";
    std::array<UINT8, 4> config{};
    TRY(GetBrowserData(config, SetupVariableGuid, NAME));
    config[0] = 1;
    return SetBrowserData(config, SetupVariableGuid, NAME);
}

EFI_STATUS RestoreRaidSettings(const RstConfigData& raid) {
    const BrowserDataAccess access;
    auto setup = TRY(Buffer<>::Allocate(SETUP_VARIABLE_SIZE));
    TRY(GetBrowserData(setup, SetupVariableGuid, SETUP_VARIABLE_NAME));
    Ignore(SwitchRaidModeOn());
    SETUP_RAID_UEFI_DRIVER.Set(setup, raid.UefiDriver);
    SETUP_RAID_REMAP_1.Set(setup, raid.Remap[0]);
    SETUP_RAID_REMAP_2.Set(setup, raid.Remap[1]);
    SETUP_RAID_REMAP_3.Set(setup, raid.Remap[2]);
    SETUP_RAID_SETTINGS_IMPORTED.Set(setup, 1);
    return SetBrowserData(setup, SetupVariableGuid, SETUP_VARIABLE_NAME);
}

} // namespace

EFI_STATUS PrepareBoardSetupData() {
    auto* board = FindProtocol<BoardSetupPrepProtocol>();
    if (board == nullptr || board->Data != nullptr) {
        return EFI_SUCCESS;
    }
    TRY(board->Prepare(board, &board->Data));
    EFI_HANDLE handle = nullptr;
    return InstallProtocol(handle, BoardSetupReadyGuid, nullptr);
}

void CopyBoardValuesToSetup() {
    if (const auto* board = FindProtocol<BoardSetupValuesProtocol>()) {
        for (const auto& [offset, source] : BOARD_VALUES) {
            Ignore(SetQuestionValue(VAR_INDEX_SETUP, offset, BytesOf(board->Values[source])));
        }
    }
}

void ImportRstConfig(VariableCache& /*defaults*/, const MessageRecord* /*confirm*/) {
    const auto raid = ReadVariable<RstConfigData>(RST_CONFIG_NAME, BoardVariableGuid);
    if (gDefaultsConfirmed && raid && raid->Valid == 1) {
        Ignore(RestoreRaidSettings(*raid));
    }
}
