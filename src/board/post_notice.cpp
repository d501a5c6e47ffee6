#include "board/post_notice.h"

#include "core/hii_strings.h"
#include "core/post_timers.h"
#include "post/post_keys.h"
#include "post/post_manager.h"
#include "uefi/standard_protocols/text_input.h"

void ShowPostLine(EFI_STRING_ID text) {
    Ignore(ShowPostMessage(OwnText(text).c_str()));
}

PostKeysOnHold::PostKeysOnHold() : WasPolling{static_cast<bool>(gPostKeyTimer)} {
    gPostKeyTimer.Close();
}

PostKeysOnHold::~PostKeysOnHold() {
    if (WasPolling) {
        StartPostKeyTimer();
    }
}

NoticeInput WaitForNoticeInput(const Event& timer) {
    EFI_EVENT events[] = {gST->ConIn->WaitForKey, timer.Get()};
    UINTN signalled = 0;
    // Above the application level the firmware refuses to wait, and the caller's loop polls.
    const bool waited = !IsError(gBS->WaitForEvent(timer ? 2 : 1, events, &signalled));
    if (timer && ((waited && signalled == 1) || timer.Check())) {
        return NoticeInput::Tick;
    }
    EFI_INPUT_KEY key{};
    if (IsError(gST->ConIn->ReadKeyStroke(gST->ConIn, &key))) {
        return NoticeInput::None;
    }
    if (key.ScanCode == SCAN_F2 || key.ScanCode == SCAN_DELETE) {
        return NoticeInput::EnterSetup;
    }
    return key.ScanCode == SCAN_F1 ? NoticeInput::Continue : NoticeInput::None;
}
