#include "board/post_hot_key.h"

#include "uefi/protocol.h"

#include <algorithm>

namespace {

constexpr UINTN MAX_CONSOLES = 8;

} // namespace

void PostHotKey::Register(const EFI_KEY_DATA& key) {
    const TplGuard guard{TPL_CALLBACK};
    auto consoles = HandlesWith<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>();
    consoles.resize(std::min(consoles.size(), MAX_CONSOLES));
    for (EFI_HANDLE console : consoles) {
        auto* input = FindProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(console);
        if (void* handle = nullptr;
            input != nullptr && !IsError(input->RegisterKeyNotify(input, &key, Notify, &handle))) {
            Registrations.push_back({console, handle});
        }
    }
}

void PostHotKey::Unregister() {
    const TplGuard guard{TPL_CALLBACK};
    for (const auto& [console, handle] : std::exchange(Registrations, {})) {
        // The keyboard may have been unplugged.
        if (auto* input = FindProtocol<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL>(console)) {
            Ignore(input->UnregisterKeyNotify(input, handle));
        }
    }
    Pending.Close();
}

// The keyboard's driver is walking its list of notifications now, so they are removed at the next timer tick.
EFI_STATUS PostHotKey::Pressed() {
    if (!Pending && !Registrations.empty()) {
        Pending = TRY(CreateTimer(TimerRelative, 0, Act, this));
    }
    return EFI_SUCCESS;
}

void EFIAPI PostHotKey::Act(EFI_EVENT /*event*/, void* self) {
    auto& key = *static_cast<PostHotKey*>(self);
    key.Unregister();
    key.OnPress();
}
