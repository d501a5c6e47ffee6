#include "board/saved_settings.h"

#include "core/board_info.h"
#include "protocols/board_setup.h"
#include "uefi/variable.h"

namespace {

constexpr StringView EP_NAME = u"Ep";
constexpr StringView SAVE_COUNT_NAME = u"SetUpdateCountVar";

EpRecord WithMirroredFields(EpRecord record, Bytes setup) {
    record.Enabled = SETUP_EP_ENABLED.Get(setup);
    record.Mode = SETUP_EP_MODE.Get(setup);
    record.MaskedKeyA = SETUP_EP_KEY_A.Get(setup) ^ EP_MASK_A;
    record.MaskedKeyB = SETUP_EP_KEY_B.Get(setup) ^ EP_MASK_B;
    record.Size = SETUP_EP_SIZE.Get(setup);
    return record;
}

} // namespace

EFI_STATUS MirrorEpVariable() {
    // A `Setup` that cannot be read does not say that the mirror is unwanted, so `Ep` stays as it is.
    const auto setup = TRY(ReadSetupVariable());
    if (SETUP_EP_ENABLED.Get(setup) == 0) {
        return VariableExists(EP_NAME, EpVariableGuid) ? DeleteVariable(EP_NAME, EpVariableGuid) : EFI_SUCCESS;
    }
    UINT32 attributes = VARIABLE_NV_BS_RT;
    const auto stored = ReadVariable<EpRecord>(EP_NAME, EpVariableGuid, &attributes);
    const EpRecord wanted = WithMirroredFields(stored.value_or(EpRecord{}), setup);
    return stored && *stored == wanted ? EFI_SUCCESS
                                       : WriteVariable(EP_NAME, EpVariableGuid, attributes, BytesOf(wanted));
}

EFI_STATUS CountSetupSaves() {
    const UINT32 count = ReadVariable<UINT32>(SAVE_COUNT_NAME, SetUpdateCountVarGuid).value_or(0) + 1;
    return WriteVariable(SAVE_COUNT_NAME, SetUpdateCountVarGuid, VARIABLE_NV_BS_RT, BytesOf(count));
}
