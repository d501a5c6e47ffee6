// What the board's notices on the POST screen have in common.
#pragma once

#include "uefi/event.h"

void ShowPostLine(EFI_STRING_ID text);

enum class NoticeInput { None, Continue, EnterSetup, Tick };

// The POST keys are read by a timer, which would otherwise take a notice's answer from it.
class PostKeysOnHold {
public:
    PostKeysOnHold();
    PostKeysOnHold(const PostKeysOnHold&) = delete;
    PostKeysOnHold& operator=(const PostKeysOnHold&) = delete;
    ~PostKeysOnHold();

private:
    bool WasPolling;
};

// Waits for a key, or for a tick of `timer`. F1 continues; F2 and Delete enter setup.
NoticeInput WaitForNoticeInput(const Event& timer = {});
