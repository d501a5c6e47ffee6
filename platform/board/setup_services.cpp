#include "platform/board/setup_services.h"

#include "platform/board/forms/board_forms.h"
#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "protocols/board_setup.h"
#include "protocols/browser_variables.h"
#include "protocols/cpu_oc_preset.h"
#include "protocols/secure_boot_state.h"
#include "uefi/byte_reader.h"
#include "uefi/copy_bytes.h"
#include "uefi/protocol.h"
#include "uefi/signature_list.h"

namespace {

BoardSetupValuesProtocol gSetupValues;
CpuOcPresetProtocol gOverclocking;

EFI_STATUS EFIAPI PrepareSetupData(BoardSetupPrepProtocol* /*self*/, void** data) {
    LogBoard(u"setup data prepared");
    *data = &gSetupValues;
    return EFI_SUCCESS;
}

// Loading the defaults or a profile also comes here, and must then leave the clocks that it has loaded alone.
EFI_STATUS OnQuickOcChanged(EFI_QUESTION_ID /*question*/, const void* value) {
    const bool wanted = *static_cast<const UINT8*>(value) != 0;
    const bool applied = TRY(BoardForms().UnsavedByte(SETUP_VARIABLE_NAME, SETUP_CPU_OC_PRESET_APPLIED.Offset)) != 0;
    if (wanted && !applied && gOverclocking.Preset != nullptr) {
        gOverclocking.Preset->ForEachSetting([](auto field, auto setting) {
            Ignore(BoardForms().SetUnsaved(SETUP_VARIABLE_NAME, field.Offset, BytesOf(setting)));
        });
    } else if (!wanted && applied) {
        CpuOcPreset{}.ForEachSetting([](auto field, auto setting) {
            Ignore(BoardForms().ResetUnsaved(SETUP_VARIABLE_NAME, field.Offset, sizeof(setting)));
        });
    }
    return EFI_SUCCESS;
}

// Whether `defaults` stands in `database` where one of its signature lists starts. A list that does not fit ends the
// search.
bool HoldsAtAListStart(Bytes database, Bytes defaults) {
    for (ByteReader reader{database};;) {
        if (std::ranges::starts_with(reader.Rest(), defaults)) {
            return true;
        }
        if (!ReadSignatureList(reader)) {
            return false;
        }
    }
}

KeyState StateOf(const KeyDatabase& database) {
    const auto value = GetVariableAlloc(database.Name, database.Guid);
    if (!value) {
        return VariableExists(database.Name, database.Guid) ? KeyState::Custom : KeyState::Absent;
    }
    const auto defaults = GetVariableAlloc(String{database.Name} + u"Default", EFI_GLOBAL_VARIABLE);
    if (!defaults || defaults->empty() || !HoldsAtAListStart(*value, *defaults)) {
        return KeyState::Custom;
    }
    return defaults->size() == value->size() ? KeyState::Default : KeyState::DefaultAndCustom;
}

} // namespace

EFI_STATUS InstallBoardSetup() {
    static BoardSetupPrepProtocol preparation{.Prepare = PrepareSetupData};
    CopyWhatFits(BoardBytes("setup_values").value_or(std::vector<UINT8>{}), gSetupValues.Values);
    TRY(InstallOnNewHandle(gSetupValues));
    TRY(InstallOnNewHandle(preparation));
    const auto raid = BoardBytes("raid");
    return raid ? WriteVariable(RST_CONFIG_NAME, BoardVariableGuid, VARIABLE_BS, *raid) : EFI_SUCCESS;
}

EFI_STATUS InstallCpuOcPreset() {
    AttachToQuestion(QUESTION_LOAD_OPTIMIZED_CPU_OC, OnQuickOcChanged);
    TRY(InstallOnNewHandle(gOverclocking));
    return VariableExists(EZ_CONFIG_NAME, SetupVariableGuid)
               ? EFI_SUCCESS
               : WriteVariable(EZ_CONFIG_NAME, SetupVariableGuid, VARIABLE_NV_BS, BytesOf(EzConfigData{}));
}

EFI_STATUS PublishKeyStates() {
    KeyStates states{};
    std::ranges::transform(KEY_DATABASES, states.begin(), StateOf);
    return WriteVariable(KEY_STATES_NAME, SecureBootSetupGuid, VARIABLE_BS, BytesOf(states));
}
