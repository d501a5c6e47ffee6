#include "tools/flash/flash_screen.h"

#include "core/hii_strings.h"
#include "graphics/compositor.h"
#include "graphics/logo_screen.h"
#include "strings/flash.h"
#include "widgets/graphic_screen.h"
#include "widgets/message_box.h"

namespace {

constexpr UINT32 ALL_DONE = 100;

struct ProgressWindow : ScreenPart {
    void Show(UINT32 percent) {
        Percent = percent;
        Box->SetProgress(ALL_DONE, percent);
        Ignore(Box->Draw());
        ComposeAndFlush();
    }

    void Close() {
        if (Box) {
            Box->Close();
            Box.reset();
        }
    }

    std::unique_ptr<MessageBox> Box;
    UINT32 Percent = 0;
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
    ShowMessageByIds(STR_FLASH_TITLE, text, MSGBOX_TYPE_OK);
}

EFI_STATUS EFIAPI OpenFlashProgress(const CHAR16* title, const CHAR16* text, FlashProgressMode mode) {
    ProgressWindow& window = *TRY(PartOfScreen<ProgressWindow>());
    window.Close();
    const String message = text != nullptr ? text : TextOfMode(mode);
    window.Box =
        TRY(TryMake<MessageBox>(MessageBoxContent{title != nullptr ? title : u"", message, MSGBOX_TYPE_PROGRESS}));
    // Nothing reads the pointer while the flash part is written.
    window.Box->SetStyle(UNCLOSABLE_PANEL_STYLE);
    window.Show(0);
    return EFI_SUCCESS;
}

void EFIAPI UpdateFlashProgress(UINT32 percent) {
    const auto window = PartOfScreen<ProgressWindow>();
    if (window && (*window)->Box && (*window)->Percent != percent) {
        (*window)->Show(percent);
    }
}
