#include "forms/form_submit.h"
#include "forms/legacy_dev_order.h"
#include "forms/order_edit.h"
#include "forms/question_callback.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "protocols/setup_signals.h"
#include "tests/host/forms/store_fixture.h"
#include "uefi/format.h"

namespace {

using namespace ifr;

constexpr UINT16 M = 0xFFFF;

class FakeBootLists : public BootLists {
public:
    std::vector<ListedOption> Options(OptionList list) const override {
        return list == OptionList::Boot ? Boot : std::vector<ListedOption>{};
    }
    void SetActive(OptionList /*list*/, UINT16 number, bool active) override {
        std::ranges::find(Boot, number, &ListedOption::Number)->Active = active;
    }
    std::optional<LegacyGroup> FindLegacyGroup(UINT16 number) const override {
        return Groups.contains(number) ? std::optional{Groups.at(number)} : std::nullopt;
    }
    void SetLegacyGroupOffset(UINT16 number, UINTN offset) override { Groups.at(number).OrderOffset = offset; }
    Code LegacyDevicePath(UINT16 bbsIndex) const override { return Paths.at(bbsIndex); }

    std::vector<ListedOption> Boot{{0, true}, {1, true}, {2, true}, {3, true, true}};
    std::map<UINT16, LegacyGroup> Groups;
    std::map<UINT16, Code> Paths;
};

Code Group(UINT32 type, const Order& devices) {
    return Join(type, static_cast<UINT16>(2 + 2 * devices.size()), host::ToVector(ElementBytes(devices)));
}

class BootOrderEditing : public StoreFixture {
protected:
    static constexpr UINT16 FIRST_POSITION = 1;

    void EnterWithOrder(const Order& order) {
        SetBootLists(Lists);
        for (const ListedOption& option : Lists.Boot) {
            Machine.Variables.Set(OptionName(option.Number), EFI_GLOBAL_VARIABLE,
                                  Join(UINT32{option.Active} | (option.Hidden ? 8U : 0U), Ascii("rest")));
        }
        Machine.Variables.Set(u"BootOrder", EFI_GLOBAL_VARIABLE, ElementBytes(order));
        Machine.Handles.Watch(BootOrderChangedEventGuid, [this] { ++Signals; });
        Enter(Form(1, OneOf<UINT16>({FIRST_POSITION, BOOT_ORDER, 0, IFR_QUESTION_CALLBACK}, Option(0, 0))));
    }

    static String OptionName(UINT16 number) { return Format(u"Boot%04X", number); }
    static Order CachedOrder() { return ParseOrder(gCurrentValues.Value(VAR_INDEX_BOOT_ORDER)); }
    Order StoredOrder() const { return Machine.Variables.Get<UINT16>(u"BootOrder", EFI_GLOBAL_VARIABLE); }
    Code StoredAttributes() const {
        Code attributes;
        for (const ListedOption& option : Lists.Boot) {
            attributes.push_back(Machine.Variables.Get(OptionName(option.Number), EFI_GLOBAL_VARIABLE).at(0));
        }
        return attributes;
    }

    FakeBootLists Lists;
    int Signals = 0;
};

TEST_F(BootOrderEditing, APositionTakesAnOptionOrIsDisabled) {
    EnterWithOrder({0, 1, 2, 3});
    const struct {
        Order Before;
        UINTN Position;
        UINT16 Value;
        Order After;
    } cases[] = {
        {{0, 1, 2, 3}, 0, M, {1, 2, M, 3}}, {{0, 1, 2}, 0, 2, {2, 1, 0}}, {{0, 1, 2, M, M}, 3, 0, {1, 2, 0, M, M}},
        {{0, M, M, 3}, 2, 2, {0, 2, M, 3}}, {{0, 1, M}, 0, 2, {2, 1, M}}, {{0, 1, M}, 1, 1, {0, 1, M}},
        {{0, 1, 3}, 2, M, {0, 1, 3}},       {{0, 1}, 7, 0, {0, 1}},
    };
    for (const auto& test : cases) {
        ASSERT_EQ(gCurrentValues.Assign(VAR_INDEX_BOOT_ORDER, ElementBytes(test.Before)), EFI_SUCCESS);
        Ignore(SetQuestionNumber(VAR_INDEX_BOOT_ORDER, 2 * test.Position, 2, test.Value));
        EXPECT_EQ(CachedOrder(), test.After);
    }
    ASSERT_EQ(SetQuestionValue(VAR_INDEX_BOOT_ORDER, 0, ElementBytes(Order{2, 0, 1})), EFI_SUCCESS);
    EXPECT_EQ(CachedOrder(), (Order{2, 0, 1}));
}

TEST_F(BootOrderEditing, ASaveTurnsMarkersIntoInactiveOptionsAndALoadTurnsThemBack) {
    EnterWithOrder({0, 1, 2, 3});
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    EXPECT_EQ(Signals, 0);

    Set(FIRST_POSITION, M);
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    EXPECT_EQ(StoredOrder(), (Order{1, 2, 0, 3}));
    EXPECT_EQ(StoredAttributes(), (Code{0, 1, 1, 9}));
    EXPECT_EQ(Signals, 1);
    DiscardChanges(&Screen, false);
    EXPECT_EQ(CachedOrder(), (Order{1, 2, M, 3}));

    // Submitting the form alone stores no marker either.
    Set(FIRST_POSITION, 0);
    ASSERT_EQ(SubmitFormPages(1), EFI_SUCCESS);
    EXPECT_EQ(StoredOrder(), (Order{0, 2, 1, 3}));
    EXPECT_EQ(StoredAttributes(), (Code{1, 0, 1, 9}));

    Machine.Variables.Locked = {u"Boot0000"};
    Set(FIRST_POSITION, M);
    EXPECT_FALSE(SaveChanges(&Screen, nullptr));
}

TEST_F(BootOrderEditing, ASaveLosesNoOptionWhenTheOrderAndTheListDiffer) {
    Machine.Variables.Set(u"DefaultBootOrder", DefaultBootOrderGuid, ElementBytes(Order{2}));
    EnterWithOrder({0, 1, 2, 3});
    LoadDefaults(&Screen, gStdDefaultValues, nullptr);
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    EXPECT_EQ(StoredOrder(), (Order{2, 0, 1, 3}));
    EXPECT_EQ(StoredAttributes(), (Code{1, 1, 1, 9}));

    // The boot manager may have read only the first option.
    Lists.Boot = {{2, true}};
    DiscardChanges(&Screen, false);
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    EXPECT_EQ(StoredOrder(), (Order{2, 0, 1, 3}));
}

TEST_F(BootOrderEditing, ADriverAcceptsOrRefusesTheWholeMove) {
    EnterWithOrder({0, 1, 2, 3});
    for (const auto& [status, expected] :
         {std::pair{EFI_ACCESS_DENIED, Order{0, 1, 2, 3}}, {EFI_SUCCESS, {1, 2, M, 3}}}) {
        Driver.OnCallback = [&](const auto&) { return status; };
        EXPECT_EQ(ChangeQuestionValue(&Screen, QuestionRecord(FIRST_POSITION), [&] { Set(FIRST_POSITION, M); }),
                  status);
        EXPECT_EQ(CachedOrder(), expected);
    }
}

TEST_F(BootOrderEditing, LegacyGroupsAreSavedInBootOrderWithTheirDisabledDevices) {
    Lists.Groups = {{0, {0, {{4}, {5}}}}, {1, {10, {{6}, {7}, {8}}}}};
    Lists.Paths = {{5, {0x55}}, {6, {0x66}}};
    Machine.Variables.Set(u"LegacyDevOrder", LegacyDevOrderGuid, Join(Group(2, {4, 0xFF05}), Group(3, {6, 7, 8})), 3);
    EnterWithOrder({0, 1, 2, 3});
    gCurrentBbsGroup = 1;
    ASSERT_EQ(SetQuestionNumber(VAR_INDEX_LEGACY_DEV_ORDER, 16, 2, M), EFI_SUCCESS);
    Set(FIRST_POSITION, 1);

    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    EXPECT_EQ(Machine.Variables.Get(u"LegacyDevOrder", LegacyDevOrderGuid),
              Join(Group(3, {7, 8, 0xFF06}), Group(2, {4, 0xFF05})));
    EXPECT_EQ(Machine.Variables.Get(u"DisabledDevs", BootManagerGuid), (Code{0x66, 0x55}));
    EXPECT_EQ(Cached(VAR_INDEX_LEGACY_DEV_ORDER), Join(Group(3, {7, 8, M}), Group(2, {4, M})));
    EXPECT_EQ(Lists.Groups[0].OrderOffset, 12);

    DiscardChanges(&Screen, false);
    EXPECT_EQ(Cached(VAR_INDEX_BBS_GROUP), (Code{3, 0}));
}

TEST_F(BootOrderEditing, ASavedLegacyOrderKeepsItsSizeWhenAGroupIsLost) {
    // The second group's place lies past the end of the value.
    Lists.Groups = {{0, {0, {{4}, {5}}}}, {1, {100, {{6}}}}};
    const Code stored = Join(Group(2, {4, 5}), Group(3, {6}));
    Machine.Variables.Set(u"LegacyDevOrder", LegacyDevOrderGuid, stored, 3);
    EnterWithOrder({0, 1, 2, 3});
    ASSERT_TRUE(SaveChanges(&Screen, nullptr));
    Code expected = Group(2, {4, 5});
    expected.resize(stored.size());
    EXPECT_EQ(Machine.Variables.Get(u"LegacyDevOrder", LegacyDevOrderGuid), expected);
    EXPECT_EQ(Cached(VAR_INDEX_LEGACY_DEV_ORDER), expected);
}

TEST_F(BootOrderEditing, TheDefaultLegacyOrderFollowsTheStoredSequenceOfGroups) {
    const Code stored = Join(Group(2, {1, 2}), Group(3, {3}));
    const auto align = [&](const Code& defaults) {
        const auto aligned = AlignLegacyDevOrderDefault(defaults, stored);
        return aligned ? host::ToVector(*aligned) : Code{};
    };
    EXPECT_EQ(align(Join(Group(3, {3}), Group(2, {2, 1}))), Join(Group(2, {2, 1}), Group(3, {3})));
    EXPECT_EQ(align(Join(Group(5, {3}), Group(2, {2, 1}))), stored);
    EXPECT_EQ(align(Group(2, {2, 1})), Code{});
    EXPECT_EQ(align(Code(stored.size())), Code{});
}

} // namespace
