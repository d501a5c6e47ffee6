#include "board/me_hot_keys.h"

#include "board/post_hot_key.h"
#include "board/post_notice.h"
#include "protocols/console_control.h"
#include "protocols/me_interface.h"
#include "protocols/mebx_data.h"
#include "protocols/remote_boot.h"
#include "strings/board_hooks.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

// With both sides of a modifier named, either will do.
constexpr UINT32 CTRL = EFI_SHIFT_STATE_VALID | EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED;
constexpr UINT32 CTRL_ALT = CTRL | EFI_LEFT_ALT_PRESSED | EFI_RIGHT_ALT_PRESSED;

// Empty without the record.
MutableBytes RequestRecord() {
    auto* data = FindOnce<MebxDataProtocol>();
    if (data == nullptr) {
        return {};
    }
    return FindMebxRecord({reinterpret_cast<UINT8*>(data), data->TotalSize}).value_or(MutableBytes{});
}

// False when there is no record to take it.
bool MakeRequest(UINT32 request) {
    const MutableBytes record = RequestRecord();
    MEBX_REQUESTS.Set(record, MEBX_REQUESTS.Get(record) | request);
    return !record.empty();
}

bool IsInGraphicsMode() {
    auto* console = FindProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>();
    auto mode = EfiConsoleControlScreenText;
    return console != nullptr && !IsError(console->GetMode(console, &mode, nullptr, nullptr)) &&
           mode == EfiConsoleControlScreenGraphics;
}

void SetScreenMode(EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
    if (auto* console = FindProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>()) {
        Ignore(console->SetMode(console, mode));
    }
}

constinit Event gMebxEntryEvent;

void EFIAPI OnMebxEntryEvent(EFI_EVENT /*event*/, void* /*context*/) {
    SetScreenMode(EfiConsoleControlScreenGraphics);
    gMebxEntryEvent.Close();
}

void RestoreGraphicsAfterMebx() {
    gMebxEntryEvent = Event::OnGroup(MebxEventGroupGuid, OnMebxEntryEvent).value_or(Event{});
}

void RequestMebx() {
    if (!MakeRequest(MEBX_REQUEST_SETUP)) {
        return;
    }
    ShowPostLine(STR_ENTERING_MEBX);
    if (IsInGraphicsMode()) {
        SetScreenMode(EfiConsoleControlScreenText);
        RestoreGraphicsAfterMebx();
    }
}

void RequestRemoteAssistance() {
    if (HandleProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(gST->ConsoleInHandle) &&
        MakeRequest(MEBX_REQUEST_REMOTE_ASSISTANCE)) {
        ShowPostLine(STR_REQUESTING_REMOTE_ASSISTANCE);
    }
}

EFI_STATUS EFIAPI OnMebxKey(EFI_KEY_DATA* key);
EFI_STATUS EFIAPI OnRemoteAssistKey(EFI_KEY_DATA* key);

constinit PostHotKey gMebxKey{OnMebxKey, RequestMebx};
constinit PostHotKey gRemoteAssistKey{OnRemoteAssistKey, RequestRemoteAssistance};

EFI_STATUS EFIAPI OnMebxKey(EFI_KEY_DATA* /*key*/) {
    return gMebxKey.Pressed();
}

EFI_STATUS EFIAPI OnRemoteAssistKey(EFI_KEY_DATA* /*key*/) {
    return gRemoteAssistKey.Pressed();
}

bool IsUserAtTheMachine() {
    auto* remote = FindProtocol<RemoteBootOptionsProtocol>();
    return remote != nullptr && remote->IsConsoleRedirected() == 0 && remote->IsRemoteControlled() == 0;
}

bool HasMebx() {
    const auto settings = GetVariableAlloc(ME_SETUP_NAME, MeSetupGuid);
    auto* engine = FindProtocol<MeInterfaceProtocol>();
    UINT32 mode = 0;
    return settings && ME_SETUP_FIRMWARE_KIND.Get(*settings) == ME_FIRMWARE_MANAGED && engine != nullptr &&
           !IsError(engine->GetMode(&mode)) && mode == ME_MODE_NORMAL && !RequestRecord().empty();
}

bool HasRemoteAssistance() {
    const auto settings = GetVariableAlloc(MEBX_SETUP_NAME, MeBiosExtensionSetupGuid);
    const auto features = FindGuidHob(MeFeaturesHobGuid);
    return LocateOnce<MebxDataProtocol>() && settings && MEBX_SETUP_REMOTE_ASSISTANCE.Get(*settings) != 0 && features &&
           (ME_HOB_FEATURES.Get(*features) & ME_FEATURE_REMOTE_ASSISTANCE) != 0;
}

} // namespace

Result<MutableBytes> FindMebxRecord(MutableBytes data) {
    ByteReader reader{data, EFI_NOT_FOUND};
    for (UINT16 left = TRY(reader.Read<MebxDataProtocol>()).RecordCount; left != 0; --left) {
        const UINTN start = reader.Position();
        const Bytes record = TRY(reader.Take(TRY(reader.Peek<EFI_HOB_GENERIC_HEADER>()).HobLength));
        if (MEBX_RECORD_NAME.Get(record) == MebxRequestRecordGuid &&
            record.size() >= MEBX_REQUESTS.Offset + sizeof(UINT32)) {
            return data.subspan(start, record.size());
        }
    }
    return EFI_NOT_FOUND;
}

bool RegisterMebxHotKey() {
    if (!IsUserAtTheMachine() || !HasMebx()) {
        return false;
    }
    if ((MEBX_REQUESTS.Get(RequestRecord()) & MEBX_REQUEST_SETUP) == 0) {
        gMebxKey.Register({{SCAN_NULL, u'P'}, {CTRL}});
        gMebxKey.Register({{SCAN_NULL, u'p'}, {CTRL}});
        ShowPostLine(STR_PRESS_FOR_MEBX);
    } else if (IsInGraphicsMode()) {
        RestoreGraphicsAfterMebx();
    }
    return false;
}

bool RegisterRemoteAssistHotKey() {
    if (HasRemoteAssistance() && IsUserAtTheMachine()) {
        gRemoteAssistKey.Register({{SCAN_F1, CHAR_NULL}, {CTRL_ALT}});
        ShowPostLine(STR_PRESS_FOR_REMOTE_ASSISTANCE);
    }
    return false;
}

void UnregisterMeHotKeys() {
    gMebxKey.Unregister();
    gRemoteAssistKey.Unregister();
}
