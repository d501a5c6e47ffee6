#include "boot/boot_list.h"
#include "boot/enumeration.h"
#include "boot/load_option_list.h"
#include "core/boot_flow_state.h"
#include "forms/variable_cache.h"
#include "protocols/browser_variables.h"
#include "tests/host/support/board_test.h"
#include "uefi/variable.h"

namespace host {
namespace {

using Numbers = std::vector<UINT16>;

constexpr UINT32 INACTIVE = 0;
constexpr UINT32 HIDDEN = LOAD_OPTION_ACTIVE | LOAD_OPTION_HIDDEN;

class LoadOptions : public BoardTest {
public:
    LoadOptions() { StartDriverAndConsoles(); }

    void Add(const String& name, UINT32 attributes = LOAD_OPTION_ACTIVE, const Path& path = Path::Usb(1)) {
        Machine.Variables.Set(name, EFI_GLOBAL_VARIABLE, MakeLoadOption(name, path, attributes));
    }

    Numbers Stored(StringView name) { return Machine.Variables.Get<UINT16>(name, EFI_GLOBAL_VARIABLE); }

    static Numbers Listed() {
        Numbers numbers;
        for (const BootOption& option : gBootOptionList.Options) {
            numbers.push_back(option.Number);
        }
        return numbers;
    }
};

TEST_F(LoadOptions, OnlyGlobalVariablesWithAnOptionsNameCountAndEachNumberIsOrderedOnce) {
    Machine.Variables.SetValue(String(200, u'x'), EFI_GLOBAL_VARIABLE, 0);
    for (const auto* name : {u"Boot0001", u"boot000a", u"BOOT000A", u"Boot00G1", u"Boot001", u"Boot00011", u"BootFFFF",
                             u"BootFFFE", u"Driver0007"}) {
        Add(name);
    }
    Machine.Variables.Set(u"Boot0001", BootManagerGuid, MakeLoadOption(u"Foreign", Path::Usb(2)));
    ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);

    EXPECT_EQ(Listed(), (Numbers{1, 0xA, 0xA, 0xFFFF, 0xFFFE}));
    EXPECT_EQ(Stored(u"BootOrder"), (Numbers{1, 0xA, 0xFFFF, 0xFFFE}));
    EXPECT_EQ(Stored(u"DriverOrder"), Numbers{7});
    EXPECT_EQ(gBootOptionList.DisabledMarker, 0xFFFD);
    EXPECT_EQ(gDriverOptionList.DisabledMarker, 0xFFFF);
    EXPECT_EQ(Machine.Variables.Value<UINT16>(u"BootManager", BootManagerGuid), 5);
    EXPECT_EQ(Machine.Variables.Value<UINT16>(u"BootNowCount", BootNowCountGuid), 5);
    EXPECT_EQ(Machine.Variables.Value<UINT16>(u"DriverManager", DriverManagerGuid), 1);
}

TEST_F(LoadOptions, TheOrderIsListedThenUnlistedThenInactiveThenHidden) {
    Add(u"Boot0001");
    Add(u"Boot0002");
    Add(u"Boot0003", INACTIVE);
    Add(u"Boot0004", HIDDEN);
    const std::pair<Numbers, Numbers> cases[] = {
        {{3, 1}, {1, 2, 3, 4}},
        {{4, 2, 9, 2, 1}, {2, 1, 3, 4}},
        {{}, {1, 2, 3, 4}},
    };
    for (const auto& [stored, expected] : cases) {
        Ignore(WriteVariable(u"BootOrder", EFI_GLOBAL_VARIABLE, VARIABLE_NV_BS_RT, ElementBytes(stored)));
        ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);
        EXPECT_EQ(Stored(u"BootOrder"), expected);
    }
}

TEST_F(LoadOptions, AValueThatIsCutShortOrWhosePathDoesNotEndIsPassedOver) {
    const ByteVector whole = MakeLoadOption(u"Name", Path::Usb(1));
    for (UINTN size = 0; size < whole.size(); ++size) {
        EXPECT_FALSE(ParseLoadOption(Bytes{whole}.first(size))) << size;
    }
    Machine.Variables.Set(u"Boot0001", EFI_GLOBAL_VARIABLE, MakeLoadOption(u"Empty node", ByteVector{1, 1, 0, 0}));
    Machine.Variables.Set(u"Boot0002", EFI_GLOBAL_VARIABLE, MakeLoadOption(u"No end", ByteVector{1, 1, 4, 0}));
    Add(u"Boot0003");
    ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);
    EXPECT_EQ(Listed(), Numbers{3});
}

TEST_F(LoadOptions, NoFailedAllocationCostsTheUserTheirOrder) {
    Add(u"Boot0001");
    Add(u"Boot0002");
    SetBootOrder({2, 1});
    Fault& fault = Machine.Pool.Allocations;
    for (UINTN nth = 1; nth == 1 || fault.Tripped(); ++nth) {
        fault.FailNth(nth);
        Ignore(EnumerateLoadOptions());
        ASSERT_EQ(Stored(u"BootOrder"), (Numbers{2, 1})) << nth;
    }
}

TEST_F(LoadOptions, FirstOptionOnlyReadsOneOptionAndWritesNothing) {
    Add(u"Boot0002");
    Add(u"Boot0005");
    Add(u"Boot0007");
    SetBootOrder({5, 2});
    ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
    StoreBootFlow(BOOT_FLOW_FIRST_OPTION_ONLY);
    Machine.Variables.Written.clear();
    ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);
    EXPECT_EQ(Listed(), Numbers{5});
    EXPECT_TRUE(Machine.Variables.Written.empty());
}

TEST_F(LoadOptions, AGroupCountsAsItsDevicesAndIsDisabledWithItsFirst) {
    Add(u"Boot0001");
    Add(u"Boot0002", LOAD_OPTION_ACTIVE, Path{}.Add(BbsNode{2, 0}));
    Add(u"Boot0003", HIDDEN);
    Add(u"Boot0004");
    ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);
    FindBootOption(2)->Devices = {{5, u"Disk A"}, {6, u"Disk B"}};

    const std::optional<String> names[] = {u"Boot0001", u"Disk A", u"Disk B", std::nullopt, u"Boot0004", std::nullopt};
    for (UINT16 index = 0; const auto& name : names) {
        EXPECT_EQ(GetBootListItemName(index++, ListItems::Devices), name);
    }
    EXPECT_EQ(CountBootListItems(), 5);
    EXPECT_EQ(GetBootListItemName(3, ListItems::Options), u"Boot0004");

    const auto cache = [](UINT32 index, const Numbers& words) {
        ASSERT_EQ(gCurrentValues.Assign(index, ElementBytes(words)), EFI_SUCCESS);
    };
    cache(VAR_INDEX_BOOT_ORDER, {2, 4, 0xFFFF, 3, 1});
    cache(VAR_INDEX_LEGACY_DEV_ORDER, {2, 0, 6, 5, 6});
    EXPECT_TRUE(IsBootListItemDisabled(0));
    EXPECT_FALSE(IsBootListItemDisabled(1));
    cache(VAR_INDEX_LEGACY_DEV_ORDER, {2, 0, 6, 0xFFFF, 0xFFFF});
    EXPECT_TRUE(IsBootListItemDisabled(1));
}

TEST_F(LoadOptions, AnOptionThatNamesTheBuiltInShellIsPassedOverAndLeavesTheOrder) {
    constexpr EFI_GUID SHELL_FILE = "7C04A583-9E3E-4F1C-AD65-E05268D0B4D1"_guid;
    constexpr EFI_GUID OTHER_FILE = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;
    const Path volume = Path{}.Add(FirmwareVolumeNode{"7CB8BDC9-F8EB-4F34-AAEA-3EE4AF6516A1"_guid});
    Add(u"Boot0001");
    Add(u"Boot0099", LOAD_OPTION_ACTIVE, volume.Add(FirmwareFileNode{SHELL_FILE}));
    Add(u"Boot009A", LOAD_OPTION_ACTIVE, Path{}.Add(FirmwareFileNode{SHELL_FILE}));
    Add(u"Boot009B", LOAD_OPTION_ACTIVE, Path::Usb(1).Add(FirmwareFileNode{SHELL_FILE}).File(u"\\X.EFI"));
    // Too short for its name: it might be the shell.
    Add(u"Boot009C", LOAD_OPTION_ACTIVE, volume.Add(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, ByteVector{1, 2}));
    Add(u"Boot0002", LOAD_OPTION_ACTIVE, volume.Add(FirmwareFileNode{OTHER_FILE}));
    Add(u"Driver0003", LOAD_OPTION_ACTIVE, volume.Add(FirmwareFileNode{SHELL_FILE}));
    Add(u"Driver0004");
    SetBootOrder({0x99, 1, 0x9A});
    Machine.Variables.Set(u"DriverOrder", EFI_GLOBAL_VARIABLE, ElementBytes(Numbers{3, 4}));
    ASSERT_EQ(EnumerateLoadOptions(), EFI_SUCCESS);

    EXPECT_EQ(Listed(), (Numbers{1, 2}));
    EXPECT_EQ(Stored(u"BootOrder"), (Numbers{1, 2}));
    EXPECT_EQ(Stored(u"DriverOrder"), Numbers{4});
    EXPECT_EQ(FindBootOption(0x99), nullptr);
}

} // namespace
} // namespace host
