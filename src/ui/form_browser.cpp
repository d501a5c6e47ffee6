#include "ui/form_browser.h"

#include "core/start_undo.h"
#include "forms/browser_callback.h"
#include "uefi/protocol.h"

namespace {

struct Installation {
    EFI_HANDLE Handle = nullptr;
    EFI_FORM_BROWSER2_PROTOCOL* Browser = nullptr;
};

EFI_STATUS EFIAPI SendForm(EFI_FORM_BROWSER2_PROTOCOL* /*self*/, EFI_HII_HANDLE* /*handles*/, UINTN /*handleCount*/,
                           const EFI_GUID* /*formSet*/, EFI_FORM_ID /*form*/, const EFI_SCREEN_DESCRIPTOR* /*screen*/,
                           EFI_BROWSER_ACTION_REQUEST* /*request*/) {
    return EFI_UNSUPPORTED;
}

EFI_FORM_BROWSER2_PROTOCOL gFormBrowser{SendForm, BrowserCallback};
Installation gOwn{nullptr, &gFormBrowser};
Installation gReplaced;

void RestoreOtherFormBrowser() {
    // A handle goes with its last protocol.
    if (IsError(InstallProtocol(gReplaced.Handle, *gReplaced.Browser))) {
        Ignore(InstallOnNewHandle(*gReplaced.Browser));
    }
}

void RemoveOtherFormBrowser() {
    const auto handles = HandlesWith<EFI_FORM_BROWSER2_PROTOCOL>();
    if (handles.empty()) {
        return;
    }
    gReplaced = {handles.front(), HandleProtocol<EFI_FORM_BROWSER2_PROTOCOL>(handles.front())};
    if (gReplaced.Browser != nullptr && !IsError(UninstallProtocol(gReplaced.Handle, *gReplaced.Browser))) {
        UndoIfStartFails(RestoreOtherFormBrowser);
    }
}

} // namespace

EFI_STATUS InstallFormBrowser(EFI_HANDLE& handle) {
    RemoveOtherFormBrowser();
    TRY(InstallProtocol(handle, gFormBrowser));
    gOwn.Handle = handle;
    UndoIfStartFails([] { Ignore(UninstallProtocol(gOwn.Handle, *gOwn.Browser)); });
    return EFI_SUCCESS;
}
