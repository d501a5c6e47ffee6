#include "core/hii_strings.h"
#include "core/post_state.h"
#include "forms/form_builder.h"
#include "forms/variable_cache.h"
#include "tests/host/support/driver_test.h"
#include "uefi/protocols/form_browser.h"
#include "uefi/text.h"
#include "ui/shut_down.h"

namespace {

class StartUp : public host::DriverTest {
public:
    StartUp() { Machine.Handles.Install(OtherBrowser); }

    auto Footprint() const {
        return std::tuple{Machine.Handles.InstalledProtocols(), Machine.Events.OpenEvents(), Machine.Hii.ListCount(),
                          Machine.Handles.Find<EFI_FORM_BROWSER2_PROTOCOL>()};
    }

    // Makes each use of the service fail in turn, until a start gets through.
    void SweepFailures(host::Fault& fault, UINTN first = 1) {
        const auto before = Footprint();
        for (UINTN nth = first;; ++nth) {
            fault.FailNth(nth);
            if (!IsError(Start())) {
                EXPECT_GT(nth, first);
                return;
            }
            ASSERT_TRUE(fault.Tripped());
            ASSERT_EQ(Footprint(), before) << "failure number " << nth;
        }
    }

    EFI_FORM_BROWSER2_PROTOCOL OtherBrowser{};
};

TEST_F(StartUp, TakesThePlaceOfAnotherBrowser) {
    ASSERT_EQ(Start(), EFI_SUCCESS);
    EXPECT_EQ(Machine.Handles.HandlesWith(EFI_FORM_BROWSER2_PROTOCOL::Guid).size(), 1U);
    EXPECT_NE(Machine.Handles.Find<EFI_FORM_BROWSER2_PROTOCOL>(), &OtherBrowser);
    EXPECT_EQ(ToUtf8(OwnText(1)), "English");
    EXPECT_TRUE(gCurrentValues.IsLoaded());
}

TEST_F(StartUp, WithoutSoundSetupDataLeavesNoTrace) {
    const auto before = Footprint();
    SetupDataSection.resize(SetupDataSection.size() / 2);
    EXPECT_EQ(Start(), EFI_VOLUME_CORRUPTED);
    SetupDataSection.clear();
    EXPECT_EQ(Start(), EFI_NOT_FOUND);
    EXPECT_EQ(Footprint(), before);
    EXPECT_EQ(Machine.Console.Clears, 0U);
}

TEST_F(StartUp, AFailedInstallationIsUndone) {
    // The first is that of the key polling, without which the driver still starts.
    SweepFailures(Machine.Handles.Installations, 2);
}

TEST_F(StartUp, AFailedAllocationIsUndone) {
    SweepFailures(Machine.Pool.Allocations);
}

TEST_F(StartUp, ShuttingDownLeavesTheDriverReadyForSetupAgain) {
    ASSERT_EQ(Start(), EFI_SUCCESS);
    const auto before = Footprint();
    for (int stay = 0; stay < 2; ++stay) {
        ASSERT_EQ(BuildFormDatabase(), EFI_SUCCESS);
        ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
        EXPECT_EQ(ShutDownBrowser(EFI_ABORTED), EFI_ABORTED);
        EXPECT_FALSE(gCurrentValues.IsLoaded());
        EXPECT_EQ(Machine.Hii.ListenerCount(), 0U);
        EXPECT_EQ(Footprint(), before);
    }
    EXPECT_TRUE(Machine.Console.State.CursorVisible);
}

} // namespace
