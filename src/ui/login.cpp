#include "ui/login.h"

#include "core/board_info.h"
#include "core/hii_strings.h"
#include "core/hooks.h"
#include "core/password_lock.h"
#include "core/pointer.h"
#include "core/post_state.h"
#include "core/screen_buffer.h"
#include "forms/password_check.h"
#include "forms/password_record.h"
#include "forms/system_access.h"
#include "graphics/compositor.h"
#include "graphics/logo_screen.h"
#include "protocols/password_signals.h"
#include "strings/common.h"
#include "strings/post.h"
#include "uefi/protocol.h"
#include "uefi/status_code.h"
#include "ui/hot_keys.h"
#include "ui/screen_mode.h"
#include "ui/setup_extensions.h"
#include "ui/usb_key.h"
#include "widgets/graphic_screen.h"
#include "widgets/message_box.h"
#include "widgets/text_entry_popup.h"

namespace {

constexpr int TRIES = 3;
constexpr EFI_STATUS_CODE_VALUE VERIFYING_PASSWORD_CODE = 0x03051006;
constexpr EFI_STATUS_CODE_VALUE INVALID_PASSWORD_CODE = 0x03051001;
constexpr UINTN HALT_STALL_MICROSECONDS = 1'000'000;

// What an empty entry gives while there is no user password.
enum class EmptyEntry { Refused, IsUser };

SystemAccessLevel LevelOfEntry(StringView typed, EmptyEntry empty) {
    const auto record = ReadPasswordRecord();
    if (!record) {
        return SYSTEM_ACCESS_NONE;
    }
    const InstalledPasswords installed = GetInstalledPasswords();
    if (installed.Administrator && CheckPassword(record->Administrator, typed, true)) {
        return SYSTEM_ACCESS_ADMIN;
    }
    if (installed.User ? CheckPassword(record->User, typed, true) : typed.empty() && empty == EmptyEntry::IsUser) {
        return installed.Administrator ? SYSTEM_ACCESS_USER : SYSTEM_ACCESS_ADMIN;
    }
    return SYSTEM_ACCESS_NONE;
}

SystemAccessLevel AskForPassword(EmptyEntry empty) {
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        if (attempt != 0) {
            ShowMessageByIds(CurrentDialogLook(), STR_INVALID_PASSWORD, STR_RETRY_PASSWORD, MSGBOX_TYPE_OK);
        }
        SecretString typed;
        if (IsError(RunTextInputBox(CurrentDialogLook(), STR_ENTER_PASSWORD, MAX_PASSWORD_LENGTH, true, typed))) {
            break;
        }
        if (const SystemAccessLevel level = LevelOfEntry(typed, empty); level != SYSTEM_ACCESS_NONE) {
            return level;
        }
    }
    return SYSTEM_ACCESS_NONE;
}

[[noreturn]] void DiscardKeysForEver() {
    for (;;) {
        UINTN index = 0;
        EFI_INPUT_KEY key{};
        if (gST->ConIn == nullptr || IsError(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index))) {
            Ignore(gBS->Stall(HALT_STALL_MICROSECONDS));
        } else {
            Ignore(gST->ConIn->ReadKeyStroke(gST->ConIn, &key));
        }
    }
}

[[noreturn]] void StopSystem() {
    SignalGuidNotify(PasswordInvalidEventGuid);
    Ignore(ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, INVALID_PASSWORD_CODE));
    // No loop runs the box, so no key takes it away.
    std::optional<MessageBox> notice;
    if (IsGraphicScreenUp()) {
        notice.emplace(CurrentDialogLook(),
                       MessageBoxContent{OwnText(STR_INVALID_PASSWORD), OwnText(STR_SYSTEM_STOP), MSGBOX_TYPE_NONE});
        Ignore(notice->Draw());
        ComposeAndFlush();
    }
    SignalGuidNotify(PasswordPromptEndEventGuid);
    DiscardKeysForEver();
}

void PromptPostPassword(EmptyEntry empty) {
    SignalGuidNotify(PasswordPromptEventGuid);
    Ignore(ReportStatusCode(EFI_PROGRESS_CODE, VERIFYING_PASSWORD_CODE));
    // A hot key that is still waiting acts after the prompt.
    CallHooks(HOOK_POLL_POST_KEYS, gSetupExtensions.PollPostKeys);
    if (gST->ConIn != nullptr) {
        Ignore(gST->ConIn->Reset(gST->ConIn, false));
    }
    const bool ownsScreen = !IsGraphicScreenUp();
    if (ownsScreen) {
        HidePointer();
        ClearLogoScreen();
        RefreshPointer();
        Ignore(StartGraphicScreen());
    }
    const SystemAccessLevel level = AskForPassword(empty);
    if (level == SYSTEM_ACCESS_NONE) {
        StopSystem();
    }
    if (ownsScreen) {
        ClearScreenWithAttribute(DEFAULT_TEXT_ATTRIBUTE);
    }
    SetSystemAccess(level);
    SignalGuidNotify(level == SYSTEM_ACCESS_ADMIN ? AdminPasswordAcceptedEventGuid : UserPasswordAcceptedEventGuid);
    SignalGuidNotify(PasswordPromptEndEventGuid);
    if (ownsScreen) {
        StopGraphicScreen();
    }
}

bool PolicyWantsPassword() {
    const UINT8 policy = EffectivePasswordPolicy();
    return policy == ASK_AT_EVERY_START || (policy == ASK_FOR_SETUP && IsSetupRequested());
}

} // namespace

void CheckPasswordWithUsbKey(bool always) {
    if (gSystemAccessLevel != SYSTEM_ACCESS_NONE || !GetInstalledPasswords().Any() ||
        !(always || PolicyWantsPassword())) {
        return;
    }
    if (IsUsbKeyPresent()) {
        SetSystemAccess(SYSTEM_ACCESS_ADMIN);
    } else {
        PromptPostPassword(EmptyEntry::Refused);
    }
}

void CheckPostPassword() {
    if (gSystemAccessLevel != SYSTEM_ACCESS_NONE) {
        return;
    }
    if (GetInstalledPasswords().Administrator) {
        PromptPostPassword(EmptyEntry::IsUser);
    } else {
        SetSystemAccess(SYSTEM_ACCESS_ADMIN);
    }
}

// Whoever got in without proving full rights, by a password or a listed USB key, loads no defaults with F9: with the
// user's password alone, the door opens without one and the rest of setup is theirs, F9 excepted. An administrator's
// password is asked for here whenever nobody has logged in yet, whatever the policy in `Setup` says and however setup
// was entered, since that level would open every page without it.
void ApplyPasswordHotKeyPolicy() {
    const InstalledPasswords installed = GetInstalledPasswords();
    if (gSystemAccessLevel == SYSTEM_ACCESS_NONE && installed.Administrator) {
        PromptPostPassword(EmptyEntry::IsUser);
    }
    if (gSystemAccessLevel != SYSTEM_ACCESS_ADMIN && installed.Any()) {
        LockLoadDefaultsKey();
    }
    if (gSystemAccessLevel == SYSTEM_ACCESS_NONE) {
        SetSystemAccess(SYSTEM_ACCESS_ADMIN);
    }
}
