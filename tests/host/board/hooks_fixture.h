// The whole machine, with what the tests of the board's hooks share.
#pragma once

#include "platform/board/settings.h"
#include "protocols/browser_variables.h"
#include "protocols/setup_variable.h"
#include "tests/host/support/setup_test.h"

#include <algorithm>

class HooksTest : public host::SetupTest {
public:
    template <typename T>
    void Patch(UINTN offset, T value, StringView name = u"Setup", const EFI_GUID& guid = SetupVariableGuid) {
        InstallPlatform();
        auto variable = *Machine.Variables.Find(name, guid);
        SetupField<T>{offset}.Set(variable.Data, value);
        Machine.Variables.Set(name, guid, variable.Data, variable.Attributes);
    }

    template <typename T>
    T Stored(UINTN offset) {
        return SetupField<T>{offset}.Get(Machine.Variables.Get(u"Setup", SetupVariableGuid));
    }

    static UINTN Logged(std::string_view text) {
        return std::ranges::count_if(host::BoardTrace(), [text](const auto& line) { return line.contains(text); });
    }

    void AddTwoSystems() {
        AddBootableOption(1);
        AddBootableOption(2);
        SetBootOrder({1, 2});
    }

    bool WaitForBoot() {
        return Machine.Cpu.RunUntil([this] { return !Booted.empty(); });
    }
};
