#include "boot/launch.h"

#include "boot/boot_option.h"
#include "boot/image_search.h"
#include "boot/shell_watch.h"
#include "core/boot_flow_state.h"
#include "core/console_mode.h"
#include "core/debug.h"
#include "core/hooks.h"
#include "core/password_lock.h"
#include "core/post_state.h"
#include "core/post_timers.h"
#include "core/screen_buffer.h"
#include "forms/system_access.h"
#include "graphics/boot_graphics_table.h"
#include "graphics/graphics_output.h"
#include "graphics/logo_screen.h"
#include "graphics/pointer.h"
#include "graphics/video_modes.h"
#include "uefi/event.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/legacy_bios.h"
#include "uefi/standard_protocols/loaded_image.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/status_code.h"

namespace {

constexpr EFI_GUID EFI_EVENT_GROUP_READY_TO_BOOT = "7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B"_guid;

constexpr EFI_STATUS_CODE_VALUE READY_TO_BOOT_CODE = 0x03051001;
constexpr EFI_STATUS_CODE_VALUE LOAD_FAILED_CODE = 0x03051002;
constexpr EFI_STATUS_CODE_VALUE START_FAILED_CODE = 0x03051003;

// Whatever starts from here on may not be the firmware's own, not even what the platform's fast boot picks. An image
// that does not load has run nothing, so it costs no lock.
EFI_STATUS LockBeforeOutsideCode() {
    PublishAccessBeforeLock();
    return LockPasswordsUntilReset();
}

void ReportFailure(LaunchErrors errors, EFI_STATUS_CODE_VALUE code) {
    if (errors == LaunchErrors::Reported) {
        Ignore(ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, code));
    }
}

// An operating system that shows the logo again expects the mode in which it was drawn.
void RestoreLogoResolution() {
    const auto current = GetGraphicsResolution();
    if (current && gLogoResolution && *current != *gLogoResolution) {
        Ignore(SetNearestGraphicsMode(*gLogoResolution));
    }
}

void AnnounceUefiBoot() {
    StopPostInput();
    CallHooks(HOOK_BEFORE_UEFI_BOOT);
    StopWatchingForShell();
    RestoreLogoResolution();
    SignalGuidNotify(BootLaunchEventGuid);
    WatchForShellStart();
}

void AnnounceLegacyBoot() {
    CallHooks(HOOK_BEFORE_LEGACY_BOOT);
    UninstallBgrt();
}

// The shell watch stays: the platform may go on to start something after the hand-shake has returned.
EFI_STATUS LetPlatformBoot(const DevicePath& path) {
    TRY(LockBeforeOutsideCode());
    if (IsBbsPath(path)) {
        AnnounceLegacyBoot();
    } else {
        AnnounceUefiBoot();
    }
    const auto* platform = FindProtocol<BootLaunchProtocol>();
    const EFI_STATUS status = platform != nullptr ? platform->Boot() : EFI_UNSUPPORTED;
    if (IsBbsPath(path)) {
        InstallBgrtForLegacyBoot();
    }
    SignalGuidNotify(BootReturnEventGuid);
    return status;
}

void LeaveGraphicsScreen() {
    if (SwitchConsoleToText()) {
        Ignore(InvalidateBgrt());
    }
}

EFI_STATUS BootLegacySystem(const DevicePath& path, PostStatus statusAfterwards) {
    if (const EFI_STATUS locked = LockBeforeOutsideCode(); IsError(locked)) {
        EnterPhase(statusAfterwards);
        return locked;
    }
    LeaveGraphicsScreen();
    AnnounceLegacyBoot();
    auto* bios = FindOnce<EFI_LEGACY_BIOS_PROTOCOL>();
    const EFI_STATUS status = bios != nullptr ? bios->LegacyBoot(bios, path.Raw(), 0, nullptr) : EFI_NOT_FOUND;
    InstallBgrtForLegacyBoot();
    CallHooks(HOOK_AFTER_LEGACY_BOOT);
    EnterPhase(statusAfterwards);
    SignalGuidNotify(BootReturnEventGuid);
    return status;
}

void HideCursor() {
    if (auto* console = gST->ConOut) {
        Ignore(console->EnableCursor(console, false));
    }
}

void ResetConsoleForRedraw() {
    InvalidateShownScreen();
    HideCursor();
    if (auto* console = gST->ConOut) {
        Ignore(console->SetAttribute(console, TextAttribute(EFI_WHITE, EFI_BLACK)));
        Ignore(console->ClearScreen(console));
    }
    MarkScreenDirty();
}

EFI_STATUS RunImage(EFI_HANDLE image, MutableBytes optionalData) {
    HideCursor();
    if (auto* loaded = FindProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)) {
        loaded->LoadOptions = optionalData.empty() ? nullptr : optionalData.data();
        loaded->LoadOptionsSize = static_cast<UINT32>(optionalData.size());
    }
    AnnounceUefiBoot();
    const EFI_STATUS status = gBS->StartImage(image, nullptr, nullptr);
    StopWatchingForShell();
    CallHooks(HOOK_AFTER_UEFI_BOOT);
    SignalGuidNotify(BootReturnEventGuid);
    ClearGraphicsScreen();
    return status;
}

EFI_STATUS BootUefiImage(const DevicePath& path, MutableBytes optionalData, LaunchErrors errors) {
    const auto image = LoadBootImage(path);
    if (!image) {
        DebugPrint(DEBUG_INFO, "The boot image does not load: %r\n", image.error());
        ReportFailure(errors, LOAD_FAILED_CODE);
        return image.error();
    }
    if (const EFI_STATUS locked = LockBeforeOutsideCode(); IsError(locked)) {
        Ignore(gBS->UnloadImage(*image));
        return locked;
    }
    const EFI_STATUS status = RunImage(*image, optionalData);
    if (IsError(status)) {
        ReportFailure(errors, START_FAILED_CODE);
        ResetConsoleForRedraw();
    } else {
        Ignore(InvalidateBgrt());
    }
    return status;
}

} // namespace

EFI_STATUS LaunchBootOption(const DevicePath& path, MutableBytes optionalData, LaunchErrors errors) {
    const PostStatus before = EnterPhase(POST_STATUS_BOOTING);
    ClearAnimatedLogo();
    if (const EFI_STATUS status = SignalEventGroup(EFI_EVENT_GROUP_READY_TO_BOOT); IsError(status)) {
        EnterPhase(before);
        return status;
    }
    Ignore(ReportStatusCode(EFI_PROGRESS_CODE, READY_TO_BOOT_CODE));
    if (gBootFlowState == BOOT_FLOW_FIRST_OPTION_ONLY) {
        return LetPlatformBoot(path);
    }
    gScreenRows = MAX_SCREEN_ROWS;
    gScreenColumns = MAX_SCREEN_COLUMNS;
    if (IsBbsPath(path)) {
        return BootLegacySystem(path, before);
    }
    const EFI_TPL level = DropToApplicationLevel();
    const EFI_STATUS status = BootUefiImage(path, optionalData, errors);
    EnterPhase(before);
    gBS->RaiseTPL(level);
    return status;
}

void StopPostInput() {
    CancelPostTimeoutTimer();
    StopPointer();
}
