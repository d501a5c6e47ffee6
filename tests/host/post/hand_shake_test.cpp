/*
 * Runs the boot hand-shake on a simulated machine and checks which options are tried, in what
 * order, how long it waits and when setup follows. The whole-boot tests prepare variables, options
 * and stored requests, call PowerOn, drive the simulated CPU, and then read Booted, the variables
 * and the driver's globals. Others stop at StartDriverAndConsoles and call the request and timeout
 * functions directly, with no hand-shake around them. Since both kinds share globals and one
 * variable store, the table-driven tests overwrite, reset or erase their state in every round.
 */
#include "boot/image_search.h"
#include "core/boot_flow_state.h"
#include "core/post_state.h"
#include "core/post_timers.h"
#include "post/boot_flow.h"
#include "post/post_wait.h"
#include "tests/host/support/board_test.h"
#include "uefi/variable.h"

namespace host {
namespace {

// Without runtime access, a variable cannot be seen once the operating system has ended boot
// services. The second mask differs from this one in that bit alone.
constexpr UINT32 SIGNED_BEFORE_THE_OS = VARIABLE_NV_BS | EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS;
constexpr UINT32 SIGNED_BY_THE_OS = SIGNED_BEFORE_THE_OS | EFI_VARIABLE_RUNTIME_ACCESS;

using Numbers = std::vector<UINT16>;

class HandShake : public BoardTest {
public:
    // No wait, and an order that runs against the numbering: a walk by number would give {1, 2}
    // where the tests expect {2, 1}.
    HandShake() {
        SetTimeout(0);
        AddBootableOption(1, EFI_ABORTED);
        AddBootableOption(2);
        SetBootOrder({2, 1});
    }

    // BootOrder goes on naming 2 and 1, so the walk meets entries that have no option behind them.
    void RemoveOptions() {
        Machine.Variables.Erase(u"Boot0001", EFI_GLOBAL_VARIABLE);
        Machine.Variables.Erase(u"Boot0002", EFI_GLOBAL_VARIABLE);
    }

    // The launcher is static because it must outlive this call. It checks that BootCurrent already
    // names option 2 when it is called, and its EFI_NO_MEDIA is the status to look for in
    // HandShakeResult.
    void InstallLauncher() {
        static BootLaunchProtocol launcher{[]() EFIAPI {
            EXPECT_EQ(Firmware::Current().Variables.Value<UINT16>(u"BootCurrent", EFI_GLOBAL_VARIABLE), 2);
            return EFI_NO_MEDIA;
        }};
        Machine.Handles.Install(launcher);
    }

    // The limit is simulated time and leaves room for the default wait of 10 s. False means that
    // setup was not reached in that time, which the endless wait relies on.
    bool ReachesSetup() {
        return Machine.Cpu.RunUntil([] { return gSetupFromHandShake; }, 20s);
    }

    // A hot key asks, during an endless wait, for option 1 alone: it is booted, then the order, then setup follows.
    void BootTheHotKeysOptionDuringTheWait() {
        SetTimeout(0xFFFF);
        PowerOn();
        Machine.Cpu.RunFor(1s);
        // Both globals are written between two runs of the simulated CPU, so the wait finds the
        // option number and the request together.
        gHotKeyBootOption = 1;
        gBootFlowState = BOOT_FLOW_HOT_KEY_BOOT;
        ASSERT_TRUE(ReachesSetup());
        EXPECT_EQ(Booted, (Numbers{1, 2, 1}));
    }
};

TEST_F(HandShake, WaitsTenSecondsByDefaultThenTriesBootNextAndTheOrderAndEndsInSetup) {
    AddBootableOption(3, EFI_SUCCESS, 0);
    AddBootableOption(4);
    Machine.Variables.SetValue<UINT16>(u"BootNext", EFI_GLOBAL_VARIABLE, 3);
    InstallPlatform();
    // The fixture has stored 0, so the variable must go before the default can show. The driver
    // then waits 10 s and stores that number itself.
    Machine.Variables.Erase(u"Timeout", EFI_GLOBAL_VARIABLE);
    Duration start{};
    Duration end{};
    std::vector<Numbers> atFirstReturn;
    Machine.Handles.Watch(PostWaitStartEventGuid, [&] { start = Machine.Events.Now(); });
    Machine.Handles.Watch(PostWaitEndEventGuid, [&] { end = Machine.Events.Now(); });
    Machine.Handles.Watch(FirstBootReturnEventGuid, [&] { atFirstReturn.push_back(Booted); });
    PowerOn();

    ASSERT_TRUE(ReachesSetup());
    EXPECT_NEAR((end - start) / 1ms, 10'000, 10);
    EXPECT_EQ(Machine.Variables.Value<UINT16>(u"Timeout", EFI_GLOBAL_VARIABLE), 10);
    EXPECT_EQ(Booted, (Numbers{3, 2, 1, 4}));
    // The event comes once in the whole run, with 3 and 2 already booted: the return of BootNext's
    // option 3 does not raise it by itself.
    EXPECT_EQ(atFirstReturn, (std::vector<Numbers>{{3, 2}}));
    // BootNext holds for one boot, so it is gone after its use. Messages on the POST screen are
    // refused by then.
    EXPECT_FALSE(VariableExists(u"BootNext", EFI_GLOBAL_VARIABLE));
    EXPECT_EQ(PostManager().ShowPostMessage(u"Late"), EFI_UNSUPPORTED);
}

TEST_F(HandShake, TheTimeoutIsCappedBelowEndless) {
    StartDriverAndConsoles();
    // The result counts tenths of a second in 16 bits: 6552 s give 65520. From 6553 s on the
    // answer is 65534, the largest finite wait, because 65535 is kept for the endless one and must
    // come from 65535 alone.
    for (const auto [seconds, ticks] :
         {std::pair{0, 0}, {6552, 65520}, {6553, 65534}, {65534, 65534}, {65535, 65535}}) {
        SetTimeout(seconds);
        EXPECT_EQ(ReadPostTimeout(), ticks);
    }
}

TEST_F(HandShake, TheCountdownOutlastsAStopOfThePostTimers) {
    // Another driver's forms shown during the wait stop the POST timers on their way in.
    SetTimeout(3);
    Duration start{};
    Duration end{};
    Machine.Handles.Watch(PostWaitStartEventGuid, [&] { start = Machine.Events.Now(); });
    Machine.Handles.Watch(PostWaitEndEventGuid, [&] { end = Machine.Events.Now(); });
    PowerOn();
    Machine.Cpu.RunFor(1s);
    // One second of the three has passed here. The end must still come 3000 ms after the start, so
    // the countdown may not hang on these timers.
    CancelPostTimeoutTimer();
    ASSERT_TRUE(ReachesSetup());
    EXPECT_NEAR((end - start) / 1ms, 3'000, 10);
}

TEST_F(HandShake, OnlyAMissingTimeoutIsCreated) {
    StartDriverAndConsoles();
    // One byte is too short for the UINT16. The default of 10 s, 100 ticks, is used, but the
    // variable stays as it was found.
    Machine.Variables.Set(u"Timeout", EFI_GLOBAL_VARIABLE, ByteVector{3});
    EXPECT_EQ(ReadPostTimeout(), 100);
    EXPECT_EQ(Machine.Variables.Get(u"Timeout", EFI_GLOBAL_VARIABLE), ByteVector{3});

    Machine.Variables.Erase(u"Timeout", EFI_GLOBAL_VARIABLE);
    // A read that fails for another reason does not prove that the variable is missing, so the
    // default is used and nothing is written.
    Machine.Variables.Reads.FailAlways();
    EXPECT_EQ(ReadPostTimeout(), 100);
    Machine.Variables.Reads.Clear();
    EXPECT_FALSE(VariableExists(u"Timeout", EFI_GLOBAL_VARIABLE));

    // Now the variable is really absent, and the same call also creates it.
    EXPECT_EQ(ReadPostTimeout(), 100);
    EXPECT_EQ(Machine.Variables.Value<UINT16>(u"Timeout", EFI_GLOBAL_VARIABLE), 10);
}

TEST_F(HandShake, AnEndlessWaitEndsWithTheSetupKey) {
    SetTimeout(0xFFFF);
    PowerOn();
    // All 20 simulated seconds pass without setup, so no hidden limit ends the wait.
    EXPECT_FALSE(ReachesSetup());
    EXPECT_EQ(PostManager().GetPostStatus(), 3);
    Machine.Keyboard.Press(SCAN_F2);
    EXPECT_TRUE(ReachesSetup());
    EXPECT_EQ(Booted, Numbers{});
}

TEST_F(HandShake, BootsWithGarbageInItsVariablesAndWithoutATimer) {
    SetTimeout(5);
    // Four bytes where two belong: the value is not taken as option 1, and the variable is not
    // used up either.
    Machine.Variables.SetValue<UINT32>(u"BootNext", EFI_GLOBAL_VARIABLE, 1);
    // Read as little-endian pairs this is 0x7777, then 2, then half an entry. Option 1 is booted
    // all the same, after 2.
    Machine.Variables.Set(u"BootOrder", EFI_GLOBAL_VARIABLE, ByteVector{0x77, 0x77, 2, 0, 1});
    // Bytes 4 and 5 of a load option hold the length of its device path, here 0xFFFF in a variable
    // of nine bytes. It stands first in the order, so the walk has to get past it.
    Machine.Variables.Set(u"Boot7777", EFI_GLOBAL_VARIABLE, ByteVector(9, 0xFF));
    StoreBootFlow(BootFlow{0x4242});
    StartDriverAndConsoles();
    // The driver starts with working timers. They fail until the wait's end event, so the wait has
    // to finish without one.
    Machine.Events.TimerSettings.FailAlways();
    Machine.Handles.Watch(PostWaitEndEventGuid, [&] { Machine.Events.TimerSettings.Clear(); });
    PowerOn();
    ASSERT_TRUE(ReachesSetup());
    EXPECT_EQ(Booted, (Numbers{2, 1}));
    EXPECT_TRUE(VariableExists(u"BootNext", EFI_GLOBAL_VARIABLE));
}

TEST_F(HandShake, ALoaderThatCallsItAgainGetsSetup) {
    // This loader calls the hand-shake from inside the boot that the hand-shake started.
    Machine.AddDisk(Path::Usb(1)).Put(DEFAULT_BOOT_FILE, Machine.Images.Program([&](const auto&) {
        return PostManager().HandShake();
    }));
    Machine.Variables.Set(u"Boot0002", EFI_GLOBAL_VARIABLE, MakeLoadOption(u"Caller", Path::Usb(1)));
    PowerOn();
    ASSERT_TRUE(ReachesSetup());
    // The outer call is still running, hence 2. The inner one goes to setup; if it walked the
    // order, it would load this program again and again.
    EXPECT_EQ(gHandShakeDepth, 2);
    EXPECT_EQ(Booted, Numbers{});
}

TEST_F(HandShake, AnOperatingSystemsWishForSetupIsHonouredOnceAndOtherBitsStay) {
    Machine.Variables.SetValue<UINT64>(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE, 0x40, VARIABLE_BS_RT);
    // Bit 0 asks for setup and is cleared once served, or every later boot would end there too:
    // 0x41 becomes 0x40. In OsIndicationsSupported the same bit is added to what stands there:
    // 0x40 becomes 0x41.
    Machine.Variables.SetValue<UINT64>(u"OsIndications", EFI_GLOBAL_VARIABLE, 0x41);
    PowerOn();
    ASSERT_TRUE(ReachesSetup());
    EXPECT_EQ(Booted, Numbers{});
    EXPECT_EQ(Machine.Variables.Value<UINT64>(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE), 0x41);
    EXPECT_EQ(Machine.Variables.Value<UINT64>(u"OsIndications", EFI_GLOBAL_VARIABLE), 0x40);
}

TEST_F(HandShake, EachRequestGivesItsAnswers) {
    struct Case {
        UINT32 Stored;
        UINT32 ForTpm;
        EFI_STATUS BeforeWait;
        bool EntersSetup;
        EFI_STATUS Fallback;
    };
    // The row {5, 4} shows that TPMBootFlow prevails before the wait: 5 alone gives
    // EFI_NOT_STARTED and no setup, with 4 beside it setup is entered. 0x1002 answers like 0 and
    // not like 2, so the upper bits count.
    const Case cases[] = {
        {0, 0, EFI_SUCCESS, false, EFI_UNSUPPORTED},      {1, 0, EFI_UNSUPPORTED, true, EFI_NOT_STARTED},
        {2, 0, EFI_SUCCESS, true, EFI_NOT_STARTED},       {9, 0, EFI_SUCCESS, true, EFI_NOT_STARTED},
        {5, 0, EFI_NOT_STARTED, false, EFI_NOT_STARTED},  {5, 4, EFI_SUCCESS, true, EFI_NOT_STARTED},
        {0xA, 0, EFI_NOT_FOUND, false, EFI_UNSUPPORTED},  {0xB, 0, EFI_SUCCESS, false, EFI_UNSUPPORTED},
        {0x1002, 0, EFI_SUCCESS, false, EFI_UNSUPPORTED}, {3, 0, EFI_SUCCESS, false, EFI_SUCCESS},
    };
    StartDriverAndConsoles();
    for (const Case& request : cases) {
        SCOPED_TRACE(request.Stored);
        StoreBootFlow(BootFlow{request.Stored});
        // Written in every round, 0 included, or the 4 of one row would still stand in the next.
        // The flag below is reset for the same reason.
        Machine.Variables.SetValue(u"TPMBootFlow", TpmBootFlowGuid, request.ForTpm, VARIABLE_BS);
        gEnterSetupFlag = false;
        EXPECT_EQ(RunBootFlowRecord(), request.BeforeWait);
        EXPECT_EQ(bool{gEnterSetupFlag}, request.EntersSetup);
        EXPECT_EQ(RunBootFlowFallback(), request.Fallback);
    }
}

TEST_F(HandShake, OnlyTheFirmwaresOwnCopyOfARequestCounts) {
    struct Case {
        StringView Name;
        const EFI_GUID& Guid;
        UINT32 Attributes;
        bool Counts;
    };
    // BootFlow counts only as a volatile variable without runtime access. TPMBootFlow may also be
    // non-volatile, but runtime access or a signature rules it out as well.
    const Case cases[] = {
        {u"BootFlow", BootFlowGuid, VARIABLE_BS, true},
        {u"BootFlow", BootFlowGuid, VARIABLE_BS_RT, false},
        {u"BootFlow", BootFlowGuid, VARIABLE_NV_BS, false},
        {u"BootFlow", BootFlowGuid, VARIABLE_NV_BS_RT, false},
        {u"TPMBootFlow", TpmBootFlowGuid, VARIABLE_NV_BS, true},
        {u"TPMBootFlow", TpmBootFlowGuid, VARIABLE_BS_RT, false},
        {u"TPMBootFlow", TpmBootFlowGuid, VARIABLE_NV_BS_RT, false},
        // Signed with a key of someone else's: nobody else can delete such a copy.
        {u"BootFlow", BootFlowGuid, SIGNED_BEFORE_THE_OS, false},
        {u"TPMBootFlow", TpmBootFlowGuid, SIGNED_BEFORE_THE_OS, false},
        {u"TPMBootFlow", TpmBootFlowGuid, SIGNED_BY_THE_OS, false},
    };
    StartDriverAndConsoles();
    for (const Case& request : cases) {
        Machine.Variables.SetValue(request.Name, request.Guid, BOOT_FLOW_NO_SETUP, request.Attributes);
        // This request serves as a probe, because its EFI_NOT_STARTED differs from the EFI_SUCCESS
        // of a boot without a request. A refused BootFlow is deleted, a refused TPMBootFlow is
        // left in place.
        EXPECT_EQ(RunBootFlowRecord(), request.Counts ? EFI_NOT_STARTED : EFI_SUCCESS);
        // A planted BootFlow would refuse the firmware's own write.
        EXPECT_EQ(Machine.Variables.Find(request.Name, request.Guid) != nullptr,
                  request.Counts || request.Name == u"TPMBootFlow");
        if (request.Counts) {
            // It lasts until the next reset.
            EXPECT_EQ(Machine.Variables.Find(request.Name, request.Guid)->Attributes, VARIABLE_BS);
        }
        Machine.Variables.Erase(request.Name, request.Guid);
    }
}

// A request that would outlast the boot that serves it, and reset or keep out of setup every boot after it.
TEST_F(HandShake, ABoardRequestThatCannotBeDeletedIsNotServed) {
    StartDriverAndConsoles();
    for (const BootFlow request : {BOOT_FLOW_HOOK_12, BOOT_FLOW_NO_SETUP}) {
        Machine.Variables.SetValue(u"TPMBootFlow", TpmBootFlowGuid, request, VARIABLE_NV_BS);
        // The request itself is in order; only its deletion fails. It must then read as
        // BOOT_FLOW_NORMAL, as if nobody had asked.
        Machine.Variables.Locked.push_back(u"TPMBootFlow");
        EXPECT_EQ(ReadTpmBootFlow(), BOOT_FLOW_NORMAL);
        EXPECT_EQ(RunBootFlowRecord(), EFI_SUCCESS);
        Machine.Variables.Locked.clear();
    }
}

// Someone else holds BootFlow, so the driver cannot store what a key asked for: the request steers this boot anyway.
TEST_F(HandShake, ARequestThatBootFlowCannotHoldIsStillCarriedOut) {
    Machine.Variables.SetValue(u"BootFlow", BootFlowGuid, BOOT_FLOW_NORMAL, SIGNED_BY_THE_OS);
    Machine.Variables.Locked.push_back(u"BootFlow");
    BootTheHotKeysOptionDuringTheWait();
    // The foreign copy stood through the whole boot, so the request cannot have travelled through
    // the variable.
    EXPECT_EQ(Machine.Variables.Find(u"BootFlow", BootFlowGuid)->Attributes, SIGNED_BY_THE_OS);
}

TEST_F(HandShake, ARequestDuringTheWaitIsCarriedOut) {
    BootTheHotKeysOptionDuringTheWait();
}

TEST_F(HandShake, TheBoardsOwnHotKeyRunsItsAction) {
    static constexpr OemHotKeyFunction FUNCTIONS[] = {[](const KeyRecord& key) -> BootFlowAction {
        // The plus turns the lambda into a function pointer, which gives both branches of the
        // choice a common type.
        return key.ScanCode == SCAN_F7 ? +[](const BootFlowRecord&) { return EFI_ABORTED; } : nullptr;
    }};
    gOemHotKeyFunctions = FUNCTIONS;
    StoreBootFlow(BOOT_FLOW_OEM_HOT_KEY);
    // A key without an action leaves the stored request with nothing to run, hence EFI_SUCCESS.
    // The request is stored once and still holds for the second run, after F7 has supplied the
    // action.
    EXPECT_FALSE(MatchOemHotKey({SCAN_F8}));
    EXPECT_EQ(RunBootFlowRecord(), EFI_SUCCESS);
    EXPECT_TRUE(MatchOemHotKey({SCAN_F7}));
    EXPECT_EQ(RunBootFlowRecord(), EFI_ABORTED);
}

TEST_F(HandShake, WithoutSetupItWalksTheOrderAgain) {
    SetTimeout(0xFFFF);
    StoreBootFlow(BOOT_FLOW_NO_SETUP);
    PowerOn();
    // Four boots are two rounds of the order. An endless wait would never let them happen, so this
    // request skips it.
    ASSERT_TRUE(Machine.Cpu.RunUntil([&] { return Booted.size() >= 4; }));
    EXPECT_EQ(Booted, (Numbers{2, 1, 2, 1}));
}

TEST_F(HandShake, WithoutSetupOrOptionsItSaysSoAfterEveryKeyButTheSetupKey) {
    RemoveOptions();
    StoreBootFlow(BOOT_FLOW_NO_SETUP);
    PowerOn();
    EXPECT_TRUE(WaitForText("No option to boot to.\r\n\r\n\r"));
    // An ordinary key brings the message again; DEL opens setup in spite of the request.
    Press({u'x'});
    EXPECT_TRUE(WaitForText("No option to boot to."));
    EXPECT_FALSE(gSetupFromHandShake);
    Machine.Keyboard.Press(SCAN_DELETE);
    EXPECT_TRUE(ReachesSetup());
}

TEST_F(HandShake, FirstOptionOnlyLeavesTheBootToThePlatformAndReturns) {
    SetTimeout(0xFFFF);
    InstallLauncher();
    StoreBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
    PowerOn();
    Machine.Cpu.RunToEnd();
    // The launcher's status becomes the result of the hand-shake. No image is loaded by the
    // driver, and the request is used up, so the next hand-shake is a full one.
    EXPECT_EQ(HandShakeResult, EFI_NO_MEDIA);
    EXPECT_EQ(Machine.Images.Loads.Calls(), 0);
    EXPECT_EQ(ReadStoredBootFlow(), BOOT_FLOW_NORMAL);
    EXPECT_EQ(gPostStatus, POST_STATUS_BOOTING);
    EXPECT_EQ(gHandShakeDepth, 0);
}

TEST_F(HandShake, FirstOptionOnlyKeepsBootNextForTheFullHandShake) {
    Machine.Variables.SetValue<UINT16>(u"BootNext", EFI_GLOBAL_VARIABLE, 1);
    StoreBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
    PowerOn();
    ASSERT_EQ(Machine.Cpu.RunToEnd(), RunState::Returned);
    // The second start has no request left and finds BootNext untouched: 1 comes first, then the
    // order 2, 1.
    PowerOn();
    ASSERT_TRUE(ReachesSetup());
    EXPECT_EQ(Booted, (Numbers{1, 2, 1}));
}

TEST_F(HandShake, FirstOptionOnlyGivesWayToTheSetupKey) {
    InstallLauncher();
    StoreBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
    // The key waits before power-on. The result is then EFI_UNSUPPORTED and not the launcher's
    // EFI_NO_MEDIA, and the next hand-shake opens setup with nothing booted.
    Machine.Keyboard.Press(SCAN_DELETE);
    PowerOn();
    Machine.Cpu.RunToEnd();
    EXPECT_EQ(HandShakeResult, EFI_UNSUPPORTED);
    PowerOn();
    EXPECT_TRUE(ReachesSetup());
    EXPECT_EQ(Booted, Numbers{});
}

TEST_F(HandShake, FirstOptionOnlyWithoutAnOptionOffersTheDisksAndVolumesAndEndsInSetup) {
    RemoveOptions();
    int launches = 0;
    int launchesBeforeVolumes = 0;
    Machine.Handles.Watch(BootLaunchEventGuid, [&] { ++launches; });
    // Keeps the launch count as it stands when the default boot event comes: two launches before
    // it, and 3 - 2 = 1 after it.
    Machine.Handles.Watch(DefaultBootEventGuid, [&] { launchesBeforeVolumes = launches; });
    StoreBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
    PowerOn();
    ASSERT_TRUE(ReachesSetup());
    EXPECT_EQ(launchesBeforeVolumes, 2);
    EXPECT_EQ(launches, 3);
}

} // namespace
} // namespace host
