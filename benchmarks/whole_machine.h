// The reference board with the driver on it, as the host tests have it. A process can hold only one, and a Work runs
// several times in its process, so it keeps the machine in a static variable.
#pragma once

#include "tests/host/support/setup_test.h"

class WholeMachine : public host::SetupTest {
    void TestBody() override {}
};
