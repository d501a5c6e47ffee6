#include "tests/host/support/setup_test.h"

namespace {

using host::ENTER;

class Tabs : public host::SetupTest, public testing::WithParamInterface<Size> {};

TEST_P(Tabs, RightGoesRoundAllEightInTheBoardsOrderAndLeftGoesBack) {
    EnterSetup(GetParam());
    for (const std::string title : {"Main", "Overclock", "Advanced", "Tool", "Monitor", "Security", "Boot", "Exit"}) {
        EXPECT_EQ(PageTitle(), title);
        Snapshot("tab_" + title + "_" + std::to_string(GetParam().Width));
        Press({SCAN_RIGHT});
    }
    EXPECT_EQ(PageTitle(), "Main");
    Press({SCAN_LEFT});
    EXPECT_EQ(PageTitle(), "Exit");
}

INSTANTIATE_TEST_SUITE_P(Screens, Tabs, testing::Values(Size{1024, 768}, Size{1920, 1080}));

} // namespace
