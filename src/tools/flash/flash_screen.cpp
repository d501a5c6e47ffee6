#include "tools/flash/flash_screen.h"

#include "core/hii_strings.h"
#include "graphics/logo_screen.h"
#include "strings/flash.h"
#include "ui/screen_mode.h"
#include "widgets/graphic_screen.h"
#include "widgets/message_box.h"
#include "widgets/progress_box.h"

namespace {

struct ProgressWindow : ScreenPart {
    void Close() {
        if (Box) {
            Box->Close();
            Box.reset();
        }
    }

    std::unique_ptr<ProgressBox> Box;
};

String TextOfMode(FlashProgressMode mode) {
    switch (mode) {
    case FLASH_PROGRESS_OWN_TEXT:
        return {};
    case FLASH_PROGRESS_PROCESSING:
        return OwnText(STR_FLASH_PROCESSING);
    case FLASH_PROGRESS_ME:
        return OwnText(STR_FLASH_KEEP_POWER_ME);
    default:
        return OwnText(STR_FLASH_KEEP_POWER);
    }
}

} // namespace

FlashScreen::FlashScreen() {
    ClearLogoScreen();
    Ignore(StartGraphicScreen());
}

FlashScreen::~FlashScreen() {
    StopGraphicScreen();
}

void ShowFlashNotice(EFI_STRING_ID text) {
    if (const auto window = PartOfScreen<ProgressWindow>()) {
        (*window)->Close();
    }
    ShowMessageByIds(CurrentDialogLook(), STR_FLASH_TITLE, text, MSGBOX_TYPE_OK);
}

EFI_STATUS EFIAPI OpenFlashProgress(const CHAR16* title, const CHAR16* text, FlashProgressMode mode) {
    ProgressWindow& window = *TRY(PartOfScreen<ProgressWindow>());
    window.Close();
    const String message = text != nullptr ? text : TextOfMode(mode);
    window.Box =
        TRY(TryMake<ProgressBox>(CurrentDialogLook(), MessageBoxContent{title != nullptr ? title : u"", message}));
    Ignore(window.Box->Show(0));
    return EFI_SUCCESS;
}

void EFIAPI UpdateFlashProgress(UINT32 percent) {
    const auto window = PartOfScreen<ProgressWindow>();
    if (window && (*window)->Box && (*window)->Box->Percent() != std::min(percent, ProgressBox::FULL_PERCENT)) {
        Ignore((*window)->Box->Show(percent));
    }
}
