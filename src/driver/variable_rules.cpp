#include "driver/variable_rules.h"

#include "core/debug.h"
#include "core/variable_policy.h"

#include <array>

namespace {

constexpr std::array<VariableRule, 0> VARIABLE_RULES{};

} // namespace

void RegisterVariableRules() {
    for (const VariableRule& rule : VARIABLE_RULES) {
        if (const EFI_STATUS status = RegisterVariableRule(rule); IsError(status)) {
            DebugPrint(DEBUG_WARN, "%s is guarded by the driver's readers alone (%r)\n", rule.Name, status);
        }
    }
}
