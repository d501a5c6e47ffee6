#include "tools/flash/flash_utility.h"

#include "core/debug.h"
#include "core/hii_strings.h"
#include "core/post_state.h"
#include "graphics/compositor.h"
#include "strings/flash.h"
#include "tools/flash/flash_device_popup.h"
#include "tools/flash/flash_requests.h"
#include "tools/flash/flash_screen.h"
#include "tools/flash/rom_scan.h"
#include "uefi/protocol.h"
#include "uefi/text.h"
#include "ui/login.h"
#include "ui/screen_mode.h"
#include "widgets/box_screen.h"
#include "widgets/graphic_screen.h"
#include "widgets/message_box.h"
#include "widgets/modal_loop.h"

namespace {

using Outcome = FlashDevicePopup::Outcome;

Result<std::vector<RomFile>> ScanInBox(std::span<const EFI_HANDLE> volumes) {
    // The box is made wide enough for the longest path, with a blank to spare.
    constexpr UINTN BLANK_LINE_LENGTH = MAX_SHOWN_PATH + 1;
    const auto box = TRY(
        TryMake<MessageBox>(CurrentDialogLook(), MessageBoxContent{OwnText(STR_FLASH_TITLE),
                                                                   String(BLANK_LINE_LENGTH, u' '), MSGBOX_TYPE_NONE}));
    // Only Esc ends the search.
    box->SetStyle(UNCLOSABLE_PANEL_STYLE);
    const auto show = [&box] {
        Ignore(box->Draw());
        ComposeAndFlush();
    };
    show();
    auto files = ScanRomFiles(volumes, [&](StringView path) {
        if (const auto shortened = ShortenScannedPath(path)) {
            box->SetText(*shortened);
            show();
        }
    });
    box->Close();
    return files;
}

// One search, and what the user makes of it.
Result<Outcome> OfferRomFiles(bool meUpdate) {
    const std::vector<EFI_HANDLE> volumes = LocateFileSystems();
    const auto files = volumes.empty() ? std::vector<RomFile>{} : TRY(ScanInBox(volumes));
    if (files.empty()) {
        ShowFlashNotice(volumes.empty() ? STR_FLASH_NO_DEVICE : STR_FLASH_NO_IMAGE);
        return Outcome::Cancelled;
    }
    const auto popup = TRY(TryMake<FlashDevicePopup>(CurrentDialogLook(), files));
    Ignore(RunModalLoop(*popup, {.AfterDraw = RefreshHeaderClock}));
    popup->Close();
    if (popup->Choice == Outcome::EnterSetup) {
        RequestSetup();
    }
    if (popup->Choice == Outcome::Update) {
        const RomFile& chosen = files[popup->SelectedIndex()];
        FlashSelectedRom(chosen.Location, meUpdate, chosen.Digest);
    }
    return popup->Choice;
}

EFI_STATUS RunFlashUtilityFromPost(const BootFlowRecord& /*record*/) {
    EnterPhase(POST_STATUS_FLASH_SCREEN);
    CheckPasswordWithUsbKey(true);
    const FlashScreen screen;
    StartScreenPointer();
    Ignore(RunFlashUtility(false));
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ShowMessageForEngine(const CHAR16* title, const CHAR16* text, UINT8 type, UINT8* result) {
    const UINT8 button =
        TRY(ShowMessageByText(CurrentDialogLook(), title != nullptr ? title : u"", text != nullptr ? text : u"", type));
    if (result != nullptr) {
        *result = button;
    }
    return EFI_SUCCESS;
}

CHAR16* EFIAPI GetFlashUtilityString(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
    const auto text = id != NO_STRING ? GetHiiString(handle, id) : std::nullopt;
    return text ? MakePoolString(*text).value_or(Buffer<CHAR16>{}).Release() : nullptr;
}

} // namespace

EFI_STATUS EFIAPI RunFlashUtility(UINT8 meUpdate) {
    const BoxScreen screen;
    TRY(screen.Status());
    while (TRY(OfferRomFiles(meUpdate != 0)) == Outcome::Rescan) {
    }
    return EFI_SUCCESS;
}

BootFlowAction FlashUtilityHotKey(const KeyRecord& key) {
    return key.ScanCode == SCAN_F6 ? RunFlashUtilityFromPost : nullptr;
}

void zFlashPostManagerHandShakeHook() {
    DebugPrint(DEBUG_INFO, "%a\n", "zFlashPostManagerHandShakeHook");
    auto* engine = FindProtocol<FlashUtilityProtocol>();
    if (engine == nullptr) {
        return;
    }
    engine->RunFlashUtility = RunFlashUtility;
    engine->ReturnSuccess = []() EFIAPI { return EFI_SUCCESS; };
    engine->ShowMessageByText = ShowMessageForEngine;
    engine->OpenFlashProgress = OpenFlashProgress;
    engine->UpdateFlashProgress = UpdateFlashProgress;
    engine->GetFlashUtilityString = GetFlashUtilityString;
    RunFlashBootEntries();
}
