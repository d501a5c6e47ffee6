#include "tests/host/firmware/path_builder.h"
#include "tests/host/support/firmware_test.h"
#include "uefi/event.h"
#include "uefi/file.h"
#include "uefi/firmware_file.h"
#include "uefi/hob.h"
#include "uefi/protocol.h"
#include "uefi/variable.h"

namespace {

using namespace std::chrono_literals;
using host::ByteVector;
using host::ToVector;
using Services = host::FirmwareTest;

constexpr EFI_GUID FIRST = "11111111-2222-3333-4444-555555555555"_guid;
constexpr EFI_GUID SECOND = "66666666-2222-3333-4444-555555555555"_guid;

TEST_F(Services, ASignalFiresNotificationsAndLeavesNothingInstalled) {
    volatile bool fired = false;
    const auto listener = Event::OnProtocol(FIRST, SetFlagNotify, const_cast<bool*>(&fired));
    SignalGuidNotify(FIRST);
    EXPECT_TRUE(fired);
    EXPECT_TRUE(HandlesWith(FIRST).empty());
}

struct FirstProbe {
    static constexpr EFI_GUID Guid = FIRST;
};
struct SecondProbe {
    static constexpr EFI_GUID Guid = SECOND;
};

TEST_F(Services, AMissingProtocolGivesTheFirmwaresStatus) {
    EXPECT_EQ(LocateProtocol<FirstProbe>().Status(), EFI_NOT_FOUND);
    EXPECT_EQ(FindProtocol<FirstProbe>(), nullptr);
    // Installed with no interface, as a notification signal is.
    const EFI_HANDLE signal = Machine.Handles.Install(FIRST, nullptr);
    EXPECT_EQ(LocateProtocol<FirstProbe>().Status(), EFI_NOT_FOUND);
    EXPECT_EQ(HandleProtocol<FirstProbe>(signal).Status(), EFI_UNSUPPORTED);
    EXPECT_EQ(HandleProtocol<SecondProbe>(signal).Status(), EFI_UNSUPPORTED);
    EXPECT_EQ(FindProtocol<SecondProbe>(signal), nullptr);
    EXPECT_EQ(HandleProtocol<SecondProbe>(nullptr).Status(), EFI_INVALID_PARAMETER);
}

TEST_F(Services, AProtocolIsRememberedOnceItIsFound) {
    EXPECT_EQ(LocateOnce<SecondProbe>().Status(), EFI_NOT_FOUND);
    SecondProbe probe;
    const EFI_HANDLE handle = Machine.Handles.Install(probe);
    EXPECT_EQ(HandleProtocol<SecondProbe>(handle).value_or(nullptr), &probe);
    EXPECT_EQ(LocateOnce<SecondProbe>().value_or(nullptr), &probe);
    Machine.Handles.Remove(SECOND);
    EXPECT_EQ(LocateProtocol<SecondProbe>().Status(), EFI_NOT_FOUND);
    EXPECT_EQ(FindOnce<SecondProbe>(), &probe);
}

TEST_F(Services, ATimerWaitsForAGuardAndIsNeverLeftOpen) {
    const UINTN open = Machine.Events.OpenEvents();
    {
        volatile bool fired = false;
        const auto timer = CreateTimer(TimerRelative, Milliseconds(50), SetFlagNotify, const_cast<bool*>(&fired));
        Machine.Events.Advance(49ms);
        EXPECT_FALSE(fired);
        {
            const TplGuard outer{TPL_NOTIFY};
            const TplGuard inner{TPL_CALLBACK};
            EXPECT_EQ(Machine.Events.Tpl(), TPL_NOTIFY);
            Machine.Events.Advance(2ms);
            EXPECT_FALSE(fired);
        }
        EXPECT_TRUE(fired);
    }
    Machine.Events.TimerSettings.FailAlways();
    EXPECT_FALSE(CreateTimer(TimerRelative, 1));
    EXPECT_EQ(Machine.Events.OpenEvents(), open);
}

TEST_F(Services, AVariableOfAnotherSizeIsNotTakenForAValue) {
    Machine.Variables.Set(u"Three", FIRST, ByteVector{'a', 'b', 'c'});
    EXPECT_EQ(ReadVariable<UINT32>(u"Three", FIRST).Status(), EFI_BAD_BUFFER_SIZE);
    EXPECT_EQ(ReadVariable<UINT16>(u"Three", FIRST).Status(), EFI_BUFFER_TOO_SMALL);
    EXPECT_EQ(ReadArrayVariable<UINT16>(u"Three", FIRST)->size(), 1U);
    EXPECT_EQ(*ReadAsciiVariable(u"Three", FIRST), "abc");
    EXPECT_EQ(GetVariableAlloc(u"Three", SECOND).Status(), EFI_NOT_FOUND);
}

TEST_F(Services, AFileIsCreatedInPlaceOfOneOfTheSameName) {
    auto& disk = Machine.AddDisk(host::Path::Usb(1));
    const String longName(200, u'n');
    disk.Put(longName, ByteVector(100, 1));
    {
        File root = *File::OpenVolume(disk.Handle);
        EXPECT_EQ(root.Open(longName)->ReadAll(99).Status(), EFI_BAD_BUFFER_SIZE);
        File replaced = *root.Create(longName);
        EXPECT_EQ(replaced.Write(ByteVector{7, 8}), EFI_SUCCESS);
        EXPECT_EQ(replaced.Flush(), EFI_SUCCESS);
        EXPECT_EQ(ToVector(*root.Open(longName)->ReadAll(99)), (ByteVector{7, 8}));
        EXPECT_TRUE((*root.NextEntry())->Name == longName);
        EXPECT_FALSE(*root.NextEntry());
    }
    EXPECT_EQ(disk.OpenFiles, 0U);
}

TEST_F(Services, SectionsAreFoundBehindOthersAndInAnyVolume) {
    Machine.Volume.AddSection(FIRST, EFI_SECTION_FREEFORM_SUBTYPE_GUID, ByteVector{1, 2, 3});
    Machine.Volume.AddSubtypeSection(FIRST, FIRST, ByteVector{4});
    Machine.Volume.AddSubtypeSection(FIRST, SECOND, ByteVector{5, 6});
    Machine.AddVolume(SECOND).AddRawSection(SECOND, ByteVector{7});
    EXPECT_EQ(ToVector(*ReadSubtypeSection(Machine.Volume.Protocol, FIRST, SECOND)), (ByteVector{5, 6}));
    EXPECT_EQ(ToVector(*ReadFileDataFromFv(SECOND)), ByteVector{7});
    EXPECT_EQ(ReadFileDataFromFv(FIRST).Status(), EFI_NOT_FOUND);
}

TEST_F(Services, AFilesDataIsItsRawSectionElseItsImage) {
    Machine.Volume.AddSection(FIRST, EFI_SECTION_PE32, ByteVector{1});
    Machine.Volume.AddSection(SECOND, EFI_SECTION_PE32, ByteVector{2});
    Machine.Volume.AddRawSection(SECOND, ByteVector{3});
    // The first volume that has either wins, though a later one has a raw section.
    Machine.AddVolume(SECOND).AddRawSection(FIRST, ByteVector{4});
    EXPECT_EQ(ToVector(*ReadFileDataFromFv(FIRST)), ByteVector{1});
    EXPECT_EQ(ToVector(*ReadFileDataFromFv(SECOND)), ByteVector{3});
}

TEST_F(Services, TheHandOffListIsWalkedToItsEnd) {
    struct {
        EFI_HOB_GENERIC_HEADER Other{1, 24};
        EFI_GUID LooksLikeAName = SECOND;
        EFI_HOB_GENERIC_HEADER Named{EFI_HOB_TYPE_GUID_EXTENSION, 28};
        EFI_GUID Name = FIRST;
        UINT8 Data[4] = {1, 2, 3, 4};
        EFI_HOB_GENERIC_HEADER End{EFI_HOB_TYPE_END_OF_HOB_LIST, 8};
    } const list;
    gHobList = &list;
    EXPECT_EQ(ToVector(*FindGuidHob(FIRST)), (ByteVector{1, 2, 3, 4}));
    EXPECT_EQ(FindGuidHob(SECOND).Status(), EFI_NOT_FOUND);
}

} // namespace
