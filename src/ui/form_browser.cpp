#include "ui/form_browser.h"

#include "core/post_state.h"
#include "core/post_timers.h"
#include "core/start_undo.h"
#include "forms/browser_callback.h"
#include "forms/form_database.h"
#include "forms/hii_forms.h"
#include "forms/variable_cache.h"
#include "protocols/post_manager.h"
#include "uefi/protocol.h"
#include "ui/application.h"
#include "ui/run_setup.h"
#include "ui/setup_extensions.h"

namespace {

struct Installation {
    EFI_HANDLE Handle = nullptr;
    EFI_FORM_BROWSER2_PROTOCOL* Browser = nullptr;
};

void RefuseNestedCall() {
    if (const auto* postManager = FindProtocol<PostManagerProtocol>()) {
        Ignore(postManager->ShowMessageBox(u"SendForm Unsupported",
                                           u"SendForm Not suppored Nestedly or from Valid Setup Context!",
                                           MSGBOX_TYPE_OK, nullptr));
    }
}

EFI_STATUS RunSetupForCaller(SendFormRequest request) {
    const EFI_TPL callersLevel = DropToApplicationLevel();
    if (gST->ConIn != nullptr) {
        Ignore(gST->ConIn->Reset(gST->ConIn, false));
    }
    gPostKeyTimer.Close();
    CancelPostTimeoutTimer();
    // The caller's POST goes on as it was, and setup serves no request of its own.
    const bool setupWasRequested = IsSetupRequested();
    const PostStatus phase = gPostStatus;

    Forms().SendForm = std::move(request);
    const EFI_STATUS status = RunSetup();
    Forms().SendForm.reset();

    EnterPhase(phase);
    if (setupWasRequested) {
        RequestSetup();
    }
    gBS->RaiseTPL(callersLevel);
    return std::exchange(gSendFormRefExit, false) ? EFI_NOT_FOUND : status;
}

EFI_STATUS EFIAPI SendForm(EFI_FORM_BROWSER2_PROTOCOL* /*self*/, EFI_HII_HANDLE* handles, UINTN handleCount,
                           const EFI_GUID* formSet, EFI_FORM_ID /*form*/, const EFI_SCREEN_DESCRIPTOR* /*screen*/,
                           EFI_BROWSER_ACTION_REQUEST* actionRequest) {
    if (actionRequest != nullptr) {
        *actionRequest = EFI_BROWSER_ACTION_REQUEST_NONE;
    }
    // A call is running from the moment that it opens its forms, which is before it has a screen.
    if (gApplication != nullptr || gSetupFromHandShake || Forms().SendForm) {
        RefuseNestedCall();
        return EFI_UNSUPPORTED;
    }
    if (handles == nullptr || handleCount == 0) {
        return EFI_INVALID_PARAMETER;
    }
    gSetupExtensions.PrepareForSendForm();
    SendFormRequest request{.FormSetGuid = formSet != nullptr ? std::optional{*formSet} : std::nullopt};
    std::ranges::copy_if(std::span{handles, handleCount}, std::back_inserter(request.Handles),
                         [](EFI_HII_HANDLE handle) { return !IsError(ExportFormPackage(handle).Status()); });
    if (request.Handles.empty()) {
        return EFI_NOT_FOUND;
    }
    if (!gCurrentValues.IsLoaded()) {
        Ignore(LoadVariableCache());
    }
    return RunSetupForCaller(std::move(request));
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
    gReplaced = {handles.front(), FindProtocol<EFI_FORM_BROWSER2_PROTOCOL>(handles.front())};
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
