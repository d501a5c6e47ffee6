#include "core/hii_strings.h"
#include "core/password_lock.h"
#include "core/post_state.h"
#include "forms/form_builder.h"
#include "forms/variable_cache.h"
#include "tests/host/support/driver_test.h"
#include "uefi/standard_protocols/form_browser.h"
#include "uefi/text.h"
#include "uefi/variable.h"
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

namespace {

constexpr EFI_GUID BOOT_FLOW_GUID = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid;
constexpr EFI_GUID TPM_BOOT_FLOW_GUID = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;
constexpr EFI_GUID SYSTEM_ACCESS_GUID = "3D9A61F2-84C7-4B1E-A05D-6C2E97F1B438"_guid;
constexpr EFI_GUID BOARD_GUID = "8F132913-6907-4192-A227-6CBCD7A50E6C"_guid;
constexpr EFI_GUID SETUP_GUID = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
constexpr EFI_GUID PASSWORD_LOCK_GUID = "E1B7C0A4-5D26-4F83-9A1E-73C84B2D69F0"_guid;
constexpr UINT32 SIGNED = EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS;

// After the start, nobody can make these names with other attributes than the firmware's, and the firmware still can.
TEST_F(StartUp, LeavesTheFirmwaresNamesToTheFirmware) {
    struct Case {
        StringView Name;
        const EFI_GUID& Guid;
        UINT32 Own;
        UINT32 Refused[3];
    };
    const Case cases[] = {
        {u"BootFlow", BOOT_FLOW_GUID, VARIABLE_BS, {VARIABLE_BS_RT, VARIABLE_NV_BS, VARIABLE_BS | SIGNED}},
        {u"TPMBootFlow",
         TPM_BOOT_FLOW_GUID,
         VARIABLE_NV_BS,
         {VARIABLE_BS_RT, VARIABLE_NV_BS_RT, VARIABLE_NV_BS | SIGNED}},
        {u"SystemAccess", SYSTEM_ACCESS_GUID, VARIABLE_BS, {VARIABLE_BS_RT, VARIABLE_NV_BS, VARIABLE_NV_BS | SIGNED}},
        {u"TVK_USBKEY_NAME", BOARD_GUID, VARIABLE_NV_BS, {VARIABLE_NV_BS_RT, VARIABLE_BS_RT, VARIABLE_NV_BS | SIGNED}},
        {u"Setup",
         SETUP_GUID,
         VARIABLE_NV_BS_RT,
         {VARIABLE_NV_BS_RT | SIGNED, VARIABLE_NV_BS | SIGNED, VARIABLE_BS | 0x10}},
    };
    ASSERT_EQ(Start(), EFI_SUCCESS);
    for (const Case& entry : cases) {
        SCOPED_TRACE(&entry - cases);
        for (const UINT32 attributes : entry.Refused) {
            EXPECT_EQ(WriteVariable(entry.Name, entry.Guid, attributes, BytesOf(UINT8{1})), EFI_INVALID_PARAMETER);
        }
        EXPECT_EQ(WriteVariable(entry.Name, entry.Guid, entry.Own, BytesOf(UINT8{1})), EFI_SUCCESS);
        EXPECT_EQ(DeleteVariable(entry.Name, entry.Guid), EFI_SUCCESS);
    }
}

// A copy that someone made before the start goes, so that the firmware can write its own.
TEST_F(StartUp, DeletesTheCopiesThatOthersMadeOfTheFirmwaresNames) {
    Machine.Variables.SetValue(u"BootFlow", BOOT_FLOW_GUID, UINT32{5}, VARIABLE_NV_BS_RT | SIGNED);
    Machine.Variables.SetValue(u"SystemAccess", SYSTEM_ACCESS_GUID, UINT8{0}, VARIABLE_NV_BS | SIGNED);
    Machine.Variables.SetValue(u"TPMBootFlow", TPM_BOOT_FLOW_GUID, UINT32{5}, VARIABLE_NV_BS);
    Machine.Variables.SetValue(u"Setup", SETUP_GUID, UINT32{0x12345678}, VARIABLE_NV_BS_RT | SIGNED);
    ASSERT_EQ(Start(), EFI_SUCCESS);
    EXPECT_EQ(Machine.Variables.Find(u"BootFlow", BOOT_FLOW_GUID), nullptr);
    EXPECT_EQ(Machine.Variables.Find(u"SystemAccess", SYSTEM_ACCESS_GUID), nullptr);
    // The board's own request, and the settings under the attributes that the firmware can write again.
    EXPECT_NE(Machine.Variables.Find(u"TPMBootFlow", TPM_BOOT_FLOW_GUID), nullptr);
    EXPECT_EQ(Machine.Variables.Value<UINT32>(u"Setup", SETUP_GUID), 0x12345678U);
    EXPECT_EQ(Machine.Variables.Find(u"Setup", SETUP_GUID)->Attributes, VARIABLE_NV_BS_RT);
}

// A lasting copy of the lock's name, left from a start before the rule, would refuse the lock, and with it every boot.
TEST_F(StartUp, ALockNameThatOthersMadeStillLetsTheFirmwareLock) {
    Machine.Variables.SetValue(u"PasswordsLocked", PASSWORD_LOCK_GUID, UINT8{1}, VARIABLE_NV_BS_RT);
    ASSERT_EQ(Start(), EFI_SUCCESS);
    EXPECT_EQ(LockPasswordsUntilReset(), EFI_SUCCESS);
    EXPECT_TRUE(ArePasswordsLocked());
    ASSERT_NE(Machine.Variables.Find(u"PasswordsLocked", PASSWORD_LOCK_GUID), nullptr);
    EXPECT_EQ(Machine.Variables.Find(u"PasswordsLocked", PASSWORD_LOCK_GUID)->Attributes, VARIABLE_BS);
}

} // namespace
