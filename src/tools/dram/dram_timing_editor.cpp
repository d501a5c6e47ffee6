#include "tools/dram/dram_timing_editor.h"

#include "tools/dram/dram_timing_screen.h"
#include "uefi/protocol.h"
#include "ui/application.h"
#include "ui/screen_mode.h"
#include "widgets/modal_loop.h"

EFI_STATUS EFIAPI RunDramTimingScreen(MemoryInfoProtocol* /*unused*/, UINT16 slot) {
    if (gApplication == nullptr) {
        return EFI_NOT_READY;
    }
    const auto screen = TRY(TryMake<DramTimingScreen>(CurrentDialogLook(), TRY(LoadDramTimingData(slot))));
    const bool showedHelpPane = std::exchange(gBackdropShowsHelpPane, false);
    const EFI_STATUS status = RunModalLoop(*screen, {.AfterDraw = RefreshHeaderClock});
    screen->Close();
    gBackdropShowsHelpPane = showedHelpPane;
    return status;
}

bool InstallDramTimingLauncher() {
    if (auto* memory = FindProtocol<MemoryInfoProtocol>()) {
        memory->Launcher = RunDramTimingScreen;
    }
    return false;
}
