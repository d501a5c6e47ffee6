#include "core/hooks.h"

namespace {

constexpr HookTable NO_HOOKS{};
const HookTable* gHookTable = &NO_HOOKS;

} // namespace

void SetHookTable(const HookTable& table) {
    gHookTable = &table;
}

const HookTable& ActiveHookTable() {
    return *gHookTable;
}

bool CallPostMessageHooks() {
    bool restoreScreen = false;
    for (const auto& handler : gHookTable->*HOOK_POST_MESSAGES) {
        restoreScreen |= handler();
    }
    return restoreScreen;
}
