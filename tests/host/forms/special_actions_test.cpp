#include "core/post_state.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "forms/special_actions.h"
#include "forms/special_controls.h"
#include "tests/host/forms/store_fixture.h"
#include "uefi/format.h"

namespace {

using namespace ifr;
using Texts = std::vector<String>;

// Has a hidden legacy group, an ordinary option, and legacy groups 0x12 and 0x13.
struct RecordingLists : BootLists {
    std::vector<ListedOption> Options(OptionList /*list*/) const override {
        return {{0x10, true, true, 1}, {0x11, true}, {0x12, true, false, 2}, {0x13, true, false, 3}};
    }
    std::optional<LegacyGroup> FindLegacyGroup(UINT16 number) const override {
        return LegacyGroup{.Devices = std::vector<LegacyDevice>(number - 0x10)};
    }
    void BootListItem(UINT16 index) override {
        EXPECT_TRUE(Screen->Cleared);
        Calls.push_back(Format(u"boot %d", index));
    }
    EFI_STATUS BootFvFile(const EFI_GUID& file) override {
        Calls.emplace_back(file == STORE ? u"file" : u"wrong file");
        return EFI_SUCCESS;
    }
    void RefreshDriverHealthControllers(UINT16 index) override { Calls.push_back(Format(u"driver %d", index)); }
    bool ProcessDriverHealthController(const ControlRecord& /*control*/, UINT16 index) override {
        Calls.push_back(Format(u"controller %d", index));
        return index == 1;
    }

    Texts Calls;
    const FakeFormScreen* Screen = nullptr;
};

class SpecialActions : public StoreFixture {
protected:
    // Links that compare with 0 to 3, which have the ids 10 to 13, and then the pattern of a list.
    void EnterWith(SpecialKind kind, UINT32 flags = SPECIAL_FLAG_KIND) {
        SetBootLists(Lists);
        Lists.Screen = &Screen;
        Data.SpecialQuestions = {{.VariableGuid = STORE, .Flags = flags, .Kind = kind}};
        const auto link = [](UINT16 value) { return SuppressIf(EqIdVal(1, value), Ref({UINT16(10 + value)}, 1)); };
        Enter(Form(1, Numeric({1, PLAIN}), link(0), link(1), link(2), link(3), link(0xFFFF)));
    }

    bool Choose(UINT16 value) { return DispatchSpecialQuestion(Screen, QuestionRecord(10 + value)); }

    // Notes the question ids that the driver is called with.
    void ListenToCallbacks() {
        Driver.OnCallback = [this](const FakeFormDriver::Call& call) {
            EXPECT_EQ(call.Action, EFI_BROWSER_ACTION_CHANGED);
            EXPECT_EQ(call.Type, 3);
            EXPECT_EQ(*static_cast<const void* const*>(call.Value), GetSetupData().SpecialQuestions.data());
            Lists.Calls.push_back(Format(u"callback %x", call.QuestionId));
            return EFI_SUCCESS;
        };
    }

    RecordingLists Lists;
};

TEST_F(SpecialActions, ABootOverrideBootsItsItemUnlessSetupMustStayOrReset) {
    EnterWith(SpecialKind::BootOption);
    EXPECT_TRUE(Choose(2));
    EXPECT_FALSE(Screen.Cleared);
    gStayInSetup = true;
    EXPECT_TRUE(Choose(1));
    EXPECT_FALSE(Screen.ExitRequested);
    gStayInSetup = false;
    gResetOnExit = true;
    EXPECT_TRUE(Choose(3));
    EXPECT_TRUE(Screen.ExitRequested && gValuesSaved);
    EXPECT_EQ(Lists.Calls, Texts{u"boot 2"});
}

TEST_F(SpecialActions, WithoutAKindTheRecordNamesAFileOfTheFirmware) {
    EnterWith(SpecialKind::ExitCommand, SPECIAL_FLAG_BOOT_FV_FILE);
    EXPECT_TRUE(Choose(1));
    EXPECT_EQ(Lists.Calls, Texts{u"file"});
    EXPECT_TRUE(Screen.Questions.empty() && Screen.Notices.empty());
}

TEST_F(SpecialActions, AnExitQuestionRunsTheCommandThatItComparesWith) {
    EnterWith(SpecialKind::ExitCommand);
    EXPECT_TRUE(Choose(0));
    EXPECT_TRUE(Choose(3));
    EXPECT_EQ(Screen.Questions, std::vector<EFI_STRING_ID>{49});
}

TEST_F(SpecialActions, AListedFormSetIsReportedToItsDriverAndSoIsAListThatAsksForIt) {
    EnterWith(SpecialKind::FormSetListItem, SPECIAL_FLAG_KIND | SPECIAL_FLAG_CALLBACK_FIRST);
    ListenToCallbacks();
    EXPECT_FALSE(Choose(2));
    Store(u"Plain", {1, 0});
    gCurrentValues.Reload(QuestionRecord(1).VariableIndex);
    EXPECT_EQ(ListPageControls(1).size(), 6);
    EXPECT_EQ(Lists.Calls, (Texts{u"callback 2", u"callback fffe"}));
}

TEST_F(SpecialActions, ALegacyGroupIsCountedAmongTheShownOnesAndPublishesItsSize) {
    EnterWith(SpecialKind::BbsGroup);
    for (const auto& [value, group] : {std::pair{0, 0x12}, {1, 0x13}, {2, 0x13}}) {
        EXPECT_FALSE(Choose(value));
        EXPECT_EQ(gCurrentBbsGroup, group);
        EXPECT_EQ(GetQuestionNumber(VAR_INDEX_BBS_GROUP, 0, 2).value(), group - 0x10);
    }
    EXPECT_FALSE(gValuesChanged);
}

TEST_F(SpecialActions, StoringTheSecondPasswordVariableAgainCountsAsAChange) {
    Data.Variables[VAR_INDEX_PASSWORDS2] = {.VendorGuid = FORM_SET, .Name = u"Second"};
    Machine.Variables.Set(u"Second", FORM_SET, Code{1, 2, 3});
    EnterWith(SpecialKind::ReloadPasswords);
    EXPECT_FALSE(Choose(0));
    EXPECT_TRUE(gValuesChanged);
    EXPECT_EQ(Cached(VAR_INDEX_PASSWORDS2), (Code{1, 2, 3}));
}

TEST_F(SpecialActions, AHealthDriverCollectsItsControllersAndItsLinkIsFollowed) {
    EnterWith(SpecialKind::DriverHealthDriver);
    EXPECT_FALSE(Choose(3));
    EXPECT_EQ(Lists.Calls, Texts{u"driver 3"});
}

TEST_F(SpecialActions, AHealthControllersLinkIsFollowedUnlessItsDriversFormOpened) {
    EnterWith(SpecialKind::DriverHealthController);
    EXPECT_FALSE(Choose(0));
    EXPECT_TRUE(Choose(1));
    EXPECT_EQ(Lists.Calls, (Texts{u"controller 0", u"controller 1"}));
}

} // namespace
