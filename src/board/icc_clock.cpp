#include "board/icc_clock.h"

#include "uefi/hob.h"
#include "uefi/protocol.h"

namespace {

bool IsMeDisabled() {
    // The protocol may have no interface.
    return !HandlesWith(MeDisabledProtocolGuid).empty() || FindGuidHob(MeDisabledHobGuid).has_value();
}

Result<MeInterfaceProtocol*> ReadyEngine() {
    if (IsMeDisabled()) {
        return EFI_UNSUPPORTED;
    }
    auto* engine = TRY(LocateProtocol<MeInterfaceProtocol>());
    if (UINT32 mode = 0; IsError(engine->GetMode(&mode)) || mode != ME_MODE_NORMAL) {
        return EFI_UNSUPPORTED;
    }
    if (UINT32 status = 0; IsError(engine->GetStatus(&status)) || (status & ME_STATUS_NOT_READY_MASK) != 0) {
        return EFI_NOT_READY;
    }
    return engine;
}

Result<IccClockSettings> Exchange(IccClockMessage message) {
    auto* engine = TRY(ReadyEngine());
    UINT32 answerLength = sizeof(message);
    TRY(engine->Exchange(0, &message, sizeof(message), &answerLength, ICC_HOST_ADDRESS, ICC_CLIENT_ADDRESS));
    if (message.Status != 0) {
        return EFI_DEVICE_ERROR;
    }
    return message.Settings;
}

} // namespace

Result<IccClockSettings> GetIccClockSettings(UINT8 clock, UINT8 set) {
    return Exchange({.Command = ICC_READ_CLOCK, .Clock = clock, .Set = set});
}

EFI_STATUS SetIccClockSettings(const IccClockSettings& settings) {
    return Exchange({.Command = ICC_WRITE_CLOCK, .Settings = settings}).Status();
}
