/*
 * Runs the fan tuning screen as a modal loop, called directly or through the installed protocol:
 * the records are loaded, edited by the screen, and saved once it has closed.
 */
#include "tools/fan/fan_tuning.h"

#include "protocols/fan_tuning.h"
#include "tools/fan/fan_tuning_layout.h"
#include "tools/fan/fan_tuning_screen.h"
#include "uefi/protocol.h"
#include "ui/application.h"
#include "widgets/modal_loop.h"

namespace {

EFI_STATUS EFIAPI OnRunFanTuningScreen(FanTuningProtocol* /*self*/) {
    return RunFanTuningScreen();
}

FanTuningProtocol gFanTuning{OnRunFanTuningScreen};

EFI_STATUS EditFans(FanRecords& records) {
    // The screen works on the caller's records, which therefore have to outlive it.
    const auto screen = TRY(TryMake<FanTuningScreen>(records));
    const EFI_STATUS status = RunModalLoop(*screen, {.AfterDraw = RefreshHeaderClock});
    screen->Close();
    return status;
}

} // namespace

EFI_STATUS RunFanTuningScreen() {
    if (gApplication == nullptr) {
        return EFI_NOT_READY;
    }
    FanRecords records = TRY(LoadFanSettings(CurrentFanLayout().Plot()));
    const EFI_STATUS status = EditFans(records);
    // What was applied is kept even if the screen had to give up.
    TRY(SaveFanSettings(records));
    // A failed save is reported first; otherwise the loop's own result is returned.
    return status;
}

EFI_STATUS InstallFanTuningProtocol() {
    return LocateProtocol<FanTuningProtocol>() ? EFI_SUCCESS : InstallOnNewHandle(gFanTuning);
}
