// The numbered points at which board code may act. One constant table (driver/hook_table.cpp) lists the handlers of
// each hook; adding a handler never changes a caller. A caller names the hook and its own default:
//
//     CallHooks(HOOK_DRAW_POST_LOGO, DrawPostLogo);
#pragma once

#include "core/action_code.h"
#include "uefi/status.h"

#include <initializer_list>

class VariableCache;
struct BootFlowRecord;
struct ColorScheme;
struct KeyRecord;
struct MessageRecord;
struct PointerState;

// A function with the hook's arguments. One that returns nothing counts as returning EFI_SUCCESS, or false.
template <typename Answer, typename... Arguments>
class HookHandler {
public:
    constexpr HookHandler(Answer (*function)(Arguments...)) : Function{function} {}
    constexpr HookHandler(void (*procedure)(Arguments...)) : Procedure{procedure} {}

    Answer operator()(Arguments... arguments) const {
        if (Function != nullptr) {
            return Function(arguments...);
        }
        Procedure(arguments...);
        return {};
    }

private:
    Answer (*Function)(Arguments...) = nullptr;
    void (*Procedure)(Arguments...) = nullptr;
};

template <typename Answer = EFI_STATUS, typename... Arguments>
using Handlers = std::initializer_list<HookHandler<Answer, Arguments...>>;

// In the order of the hooks' numbers. A hook without handlers runs its caller's default.
struct HookTable {
    Handlers<> DrawPostLogo;                                                 // 0x01
    Handlers<bool> PostMessages;                                             // 0x02
    Handlers<> EnterSetup;                                                   // 0x03
    Handlers<> PostComplete;                                                 // 0x04
    Handlers<> BrowserStart;                                                 // 0x05
    Handlers<> PostManagerHandShake;                                         // 0x06
    Handlers<ActionCode, KeyRecord> KeyToAction;                             // 0x07
    Handlers<> PollPostKeys;                                                 // 0x08
    Handlers<> BeforeLegacyBoot;                                             // 0x09
    Handlers<> AfterLegacyBoot;                                              // 0x0A
    Handlers<> BeforeUefiBoot;                                               // 0x0B
    Handlers<> AfterUefiBoot;                                                // 0x0C
    Handlers<> ChangesSaved;                                                 // 0x0D
    Handlers<> DefaultsLoaded;                                               // 0x0E
    Handlers<> PostWaitLoop;                                                 // 0x0F
    Handlers<EFI_STATUS, const BootFlowRecord&> BootFlowAction1;             // 0x10
    Handlers<EFI_STATUS, const BootFlowRecord&> BootFlowAction2;             // 0x11
    Handlers<EFI_STATUS, const BootFlowRecord&> BootFlowAction3;             // 0x12
    Handlers<EFI_STATUS, const BootFlowRecord&> BootFlowAction4;             // 0x13
    Handlers<EFI_STATUS, std::span<CHAR16>> EncodePassword;                  // 0x14
    Handlers<EFI_STATUS, ColorScheme&> GetColors;                            // 0x15
    Handlers<> UnhandledKey;                                                 // 0x16
    Handlers<> UserDefaultsRestored;                                         // 0x17
    Handlers<> DefaultCachesLoaded;                                          // 0x18
    Handlers<> ChangesDiscarded;                                             // 0x19
    Handlers<> QuestionChanged;                                              // 0x1A
    Handlers<> ShowBootMenu;                                                 // 0x1B
    Handlers<> BootMenuChoice;                                               // 0x1C
    Handlers<EFI_STATUS, VariableCache&, const MessageRecord*> LoadDefaults; // 0x1D
    Handlers<> BeforeReset;                                                  // 0x1E
    Handlers<ActionCode, const PointerState&> PointerToAction;               // 0x1F
    Handlers<> BootFromMenu;                                                 // 0x20
    Handlers<> PostScreenReady;                                              // 0x21
    Handlers<> SetupCustomize;                                               // 0x22
    Handlers<> PostScreenRedrawn;                                            // 0x23
    Handlers<> PostPointerPoll;                                              // 0x24
    Handlers<> LeaveQuietBoot;                                               // 0x25
};

constexpr auto HOOK_DRAW_POST_LOGO = &HookTable::DrawPostLogo;
constexpr auto HOOK_POST_MESSAGES = &HookTable::PostMessages;
constexpr auto HOOK_ENTER_SETUP = &HookTable::EnterSetup;
constexpr auto HOOK_POST_COMPLETE = &HookTable::PostComplete;
constexpr auto HOOK_BROWSER_START = &HookTable::BrowserStart;
constexpr auto HOOK_POST_MANAGER_HANDSHAKE = &HookTable::PostManagerHandShake;
constexpr auto HOOK_KEY_TO_ACTION = &HookTable::KeyToAction;
constexpr auto HOOK_POLL_POST_KEYS = &HookTable::PollPostKeys;
constexpr auto HOOK_BEFORE_LEGACY_BOOT = &HookTable::BeforeLegacyBoot;
constexpr auto HOOK_AFTER_LEGACY_BOOT = &HookTable::AfterLegacyBoot;
constexpr auto HOOK_BEFORE_UEFI_BOOT = &HookTable::BeforeUefiBoot;
constexpr auto HOOK_AFTER_UEFI_BOOT = &HookTable::AfterUefiBoot;
constexpr auto HOOK_CHANGES_SAVED = &HookTable::ChangesSaved;
constexpr auto HOOK_DEFAULTS_LOADED = &HookTable::DefaultsLoaded;
constexpr auto HOOK_POST_WAIT_LOOP = &HookTable::PostWaitLoop;
constexpr auto HOOK_BOOT_FLOW_ACTION_1 = &HookTable::BootFlowAction1;
constexpr auto HOOK_BOOT_FLOW_ACTION_2 = &HookTable::BootFlowAction2;
constexpr auto HOOK_BOOT_FLOW_ACTION_3 = &HookTable::BootFlowAction3;
constexpr auto HOOK_BOOT_FLOW_ACTION_4 = &HookTable::BootFlowAction4;
constexpr auto HOOK_ENCODE_PASSWORD = &HookTable::EncodePassword;
constexpr auto HOOK_GET_COLORS = &HookTable::GetColors;
constexpr auto HOOK_UNHANDLED_KEY = &HookTable::UnhandledKey;
constexpr auto HOOK_USER_DEFAULTS_RESTORED = &HookTable::UserDefaultsRestored;
constexpr auto HOOK_DEFAULT_CACHES_LOADED = &HookTable::DefaultCachesLoaded;
constexpr auto HOOK_CHANGES_DISCARDED = &HookTable::ChangesDiscarded;
constexpr auto HOOK_QUESTION_CHANGED = &HookTable::QuestionChanged;
constexpr auto HOOK_SHOW_BOOT_MENU = &HookTable::ShowBootMenu;
constexpr auto HOOK_BOOT_MENU_CHOICE = &HookTable::BootMenuChoice;
constexpr auto HOOK_LOAD_DEFAULTS = &HookTable::LoadDefaults;
constexpr auto HOOK_BEFORE_RESET = &HookTable::BeforeReset;
constexpr auto HOOK_POINTER_TO_ACTION = &HookTable::PointerToAction;
constexpr auto HOOK_BOOT_FROM_MENU = &HookTable::BootFromMenu;
constexpr auto HOOK_POST_SCREEN_READY = &HookTable::PostScreenReady;
constexpr auto HOOK_SETUP_CUSTOMIZE = &HookTable::SetupCustomize;
constexpr auto HOOK_POST_SCREEN_REDRAWN = &HookTable::PostScreenRedrawn;
constexpr auto HOOK_POST_POINTER_POLL = &HookTable::PostPointerPoll;
constexpr auto HOOK_LEAVE_QUIET_BOOT = &HookTable::LeaveQuietBoot;

// `table` must outlive the driver. Until this is called every hook runs its default.
void SetHookTable(const HookTable& table);
const HookTable& ActiveHookTable();

// The default of the hooks that do nothing by themselves, whatever their arguments.
template <typename... Arguments>
void EmptyHook(Arguments... /*arguments*/) {}

// Runs every handler, whatever the one before it returned, and gives the last one's result.
template <typename Answer, typename... Parameters, typename... Arguments>
Answer CallHooksForResult(Handlers<Answer, Parameters...> HookTable::* hook,
                          std::type_identity_t<HookHandler<Answer, Parameters...>> fallback, Arguments&&... arguments) {
    const auto& handlers = ActiveHookTable().*hook;
    if (handlers.size() == 0) {
        return fallback(arguments...);
    }
    Answer answer{};
    for (const auto& handler : handlers) {
        answer = handler(arguments...);
    }
    return answer;
}

// The same for the many callers that have no use for the result.
template <typename Answer, typename... Parameters, typename... Arguments>
void CallHooks(Handlers<Answer, Parameters...> HookTable::* hook,
               std::type_identity_t<HookHandler<Answer, Parameters...>> fallback, Arguments&&... arguments) {
    static_cast<void>(CallHooksForResult(hook, fallback, arguments...));
}

inline void CallHooks(Handlers<> HookTable::* hook) {
    CallHooks(hook, &EmptyHook<>);
}

// Runs every handler of HOOK_POST_MESSAGES; true when any of them asks for the saved screen to be restored.
bool CallPostMessageHooks();
