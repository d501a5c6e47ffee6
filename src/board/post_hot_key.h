// A key combination that acts once, from whichever console it is pressed on.
#pragma once

#include "uefi/event.h"
#include "uefi/standard_protocols/text_input.h"

#include <vector>

class PostHotKey {
public:
    using Action = void (*)();

    // `notify` must call Pressed: a key notification carries no context.
    constexpr PostHotKey(EFI_KEY_NOTIFY_FUNCTION notify, Action action) : Notify{notify}, OnPress{action} {}

    // May be called for several keys that mean the same.
    void Register(const EFI_KEY_DATA& key);
    void Unregister();
    EFI_STATUS Pressed();

private:
    struct Registration {
        EFI_HANDLE Console;
        void* Handle;
    };

    static void EFIAPI Act(EFI_EVENT event, void* self);

    EFI_KEY_NOTIFY_FUNCTION Notify;
    Action OnPress;
    std::vector<Registration> Registrations;
    Event Pending;
};
