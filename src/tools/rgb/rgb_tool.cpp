#include "tools/rgb/rgb_tool.h"

#include "protocols/rgb_led_screen.h"
#include "tools/rgb/rgb_led_screen.h"
#include "uefi/protocol.h"
#include "widgets/box_screen.h"
#include "widgets/modal_loop.h"

namespace {

EFI_STATUS EFIAPI RunRgbLedScreen() {
    const auto* controller = FindProtocol<LedControllerProtocol>();
    if (controller == nullptr) {
        return EFI_UNSUPPORTED;
    }
    // The protocol outlasts setup, and with it setup's screen.
    const BoxScreen display;
    TRY(display.Status());
    const auto screen = TRY(TryMake<RgbLedScreen>(*controller));
    TRY(screen->Open());
    const EFI_STATUS status = RunModalLoop(*screen, {.AfterDraw = RefreshHeaderClock});
    screen->Close();
    return status;
}

constinit RgbLedScreenProtocol gRgbLedScreen{.RunRgbLedScreen = RunRgbLedScreen};

} // namespace

EFI_STATUS InstallRgbLedScreenProtocol() {
    return LocateProtocol<RgbLedScreenProtocol>() ? EFI_SUCCESS : InstallOnNewHandle(gRgbLedScreen);
}
