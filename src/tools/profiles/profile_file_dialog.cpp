#include "tools/profiles/profile_file_dialog.h"

#include "core/hii_strings.h"
#include "strings/profiles.h"
#include "tools/profiles/profile_files.h"
#include "ui/application.h"
#include "ui/screen_mode.h"
#include "widgets/file_browser.h"
#include "widgets/modal_loop.h"
#include "widgets/popup_frame.h"

#include <memory>

namespace {

class ProfileFileDialog : public PopupFrame {
public:
    EFI_STATUS Run(bool save);

    EFI_STATUS Draw() override {
        TRY(PopupFrame::Draw());
        return Browser->Draw();
    }

    EFI_STATUS HandleAction(ActionRecord& action) override {
        const EFI_STATUS status = PopupFrame::HandleAction(action);
        return status == EFI_SUCCESS || status == CLOSE_LOOP ? status : Browser->HandleAction(action);
    }

private:
    FileBrowserSettings BrowserSettings(bool save);

    std::unique_ptr<FileBrowser> Browser;
    bool Saved = false;
};

FileBrowserSettings ProfileFileDialog::BrowserSettings(bool save) {
    const auto write = [this](File& file) {
        TRY(WriteProfileFile(file));
        Saved = true;
        return EFI_SUCCESS;
    };
    const auto saveFailed = [this] {
        Saved = false;
        ShowProfileNotSaved();
    };
    return {
        .SaveMode = save,
        .Filter = u"*.BIN",
        .Look = CurrentDialogLook(),
        .FilterEntries = FilterProfileFiles,
        .Describe = ShowProfileDescription,
        .Transfer = save ? FileWriter{write} : FileWriter{ReadProfileFile},
        .SaveFailed = saveFailed,
    };
}

EFI_STATUS ProfileFileDialog::Run(bool save) {
    SetTitle(OwnText(save ? STR_PROFILE_SAVE_TITLE : STR_PROFILE_LOAD_TITLE));
    Browser = TRY(FileBrowser::Create(BrowserSettings(save)));
    const EFI_STATUS status =
        RunModalLoop(*this, {.Done = [this] { return Browser->IsDone(); }, .AfterDraw = RefreshHeaderClock});
    if (Saved) {
        ShowProfileSaved();
    }
    Browser.reset();
    Close();
    return status;
}

EFI_STATUS RunProfileFileDialog(bool save) {
    if (gApplication == nullptr) {
        return EFI_NOT_READY;
    }
    return TRY(TryMake<ProfileFileDialog>())->Run(save);
}

} // namespace

EFI_STATUS EFIAPI SaveProfileToDisk() {
    return RunProfileFileDialog(true);
}

EFI_STATUS EFIAPI LoadProfileFromDisk() {
    return RunProfileFileDialog(false);
}
