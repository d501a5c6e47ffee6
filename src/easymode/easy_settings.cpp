#include "easymode/easy_settings.h"

#include "core/browser_data.h"
#include "easymode/memory_profile_rules.h"
#include "forms/callback_context.h"
#include "forms/question_value.h"
#include "protocols/browser_variables.h"
#include "uefi/memory.h"
#include "uefi/protocol.h"

namespace {

constexpr BoardVariable SETUP{SETUP_VARIABLE_NAME, SETUP_VARIABLE_SIZE};

Result<Buffer<>> ReadEdited(BoardVariable variable) {
    if (variable.Name.empty()) {
        return EFI_NOT_FOUND;
    }
    const BrowserDataAccess access;
    Buffer<> value = TRY(Buffer<>::Allocate(variable.Size));
    TRY(GetBrowserData(value, SetupVariableGuid, variable.Name));
    return value;
}

template <typename Change>
EFI_STATUS Edit(BoardVariable variable, Change change) {
    Buffer<> value = TRY(ReadEdited(variable));
    change(value.Span());
    const BrowserDataAccess access;
    return SetBrowserData(value, SetupVariableGuid, variable.Name);
}

std::array<bool, 2> PresentProfiles() {
    const EasyBoardVariables& board = gEasyBoardVariables;
    const auto data = ReadEdited(board.MemoryData);
    if (!data) {
        return {};
    }
    return {board.ProfilePresent[0].Get(*data) != 0, board.ProfilePresent[1].Get(*data) != 0};
}

} // namespace

Result<UINT8> GetEditedSetupByte(SetupField<UINT8> field) {
    // The tiles ask at every drawing, which is too often to turn all of `Setup` into hexadecimal text and back.
    return static_cast<UINT8>(TRY(GetQuestionNumber(VAR_INDEX_SETUP, field.Offset, sizeof(UINT8))));
}

EFI_STATUS SetEditedSetupByte(SetupField<UINT8> field, UINT8 value) {
    return Edit(SETUP, [&](MutableBytes setup) { field.Set(setup, value); });
}

Result<UINT8> GetStorageRaidMode() {
    const EasyBoardVariables& board = gEasyBoardVariables;
    return board.RaidMode.Get(TRY(ReadEdited(board.PlatformConfig)));
}

EFI_STATUS SetStorageRaidMode(UINT8 mode) {
    const EasyBoardVariables& board = gEasyBoardVariables;
    return Edit(board.PlatformConfig, [&](MutableBytes config) { board.RaidMode.Set(config, mode); });
}

bool HasMemoryProfiles() {
    const auto [first, second] = PresentProfiles();
    return first || second;
}

int GetMemoryProfileCount() {
    const auto [first, second] = PresentProfiles();
    if (!first) {
        return 0;
    }
    return second ? 2 : 1;
}

UINT8 GetMemoryProfileSelection() {
    return GetEditedSetupByte(SETUP_MEMORY_PROFILE).value_or(0);
}

void ApplyXmpProfile() {
    if (const auto* memory = FindProtocol<MemoryProfileProtocol>()) {
        Ignore(Edit(SETUP, [memory](MutableBytes setup) { WriteMemoryProfile(setup, *memory); }));
    }
}
