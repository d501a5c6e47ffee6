#include "core/hii_strings.h"
#include "core/languages.h"
#include "forms/boot_lists.h"
#include "forms/conditions.h"
#include "forms/ifr_accessors.h"
#include "forms/list_choices.h"
#include "forms/question_helpers.h"
#include "forms/special_controls.h"
#include "forms/special_lookup.h"
#include "tests/host/forms/database_fixture.h"
#include "uefi/format.h"

namespace {

using namespace ifr;
using Texts = std::vector<String>;

// Options 0x10 to 0x13: the second is hidden, and the last stands for two legacy devices.
class FourOptions : public BootLists {
public:
    std::vector<ListedOption> Options(OptionList /*list*/) const override {
        return {{0x10, true}, {0x11, true, true}, {0x12, true}, {0x13, true, false, 0x80}};
    }
    String OptionName(OptionList list, UINT16 number) const override {
        return Format(u"%a %x", list == OptionList::Boot ? "Boot" : "Driver", number);
    }
    std::optional<LegacyGroup> FindLegacyGroup(UINT16 /*number*/) const override {
        return LegacyGroup{.OrderOffset = 10, .Devices = {{4, u"Disk"}, {7, u"Card"}}};
    }
};

class SpecialControls : public DatabaseFixture {
protected:
    static constexpr UINT16 PROMPT = 3;

    // One special question, whose condition tests a variable that holds `count`.
    void BuildList(SpecialKind kind, UINT32 tested, UINT8 count, const Code& pattern, UINT32 stored = VAR_INDEX_SETUP,
                   const String& prompt = u"Option #%d") {
        SetBootLists(Lists);
        Data.Variables[tested] = {
            .VendorGuid = STORE, .Name = u"Count", .Flags = VARIABLE_FLAG_EFI_VARSTORE, .Size = 2};
        Data.Variables[stored] = {.VendorGuid = FORM_SET, .Name = u"Order", .Size = 8};
        Data.SpecialQuestions = {{.VariableGuid = STORE, .Flags = SPECIAL_FLAG_KIND, .Kind = kind}};
        Store(u"Count", {count, 0});
        Publish(FormSet(FORM_SET, EfiVarStore(1, STORE, "Count", 2), EfiVarStore(2, FORM_SET, "Order", 8),
                        Form(1, Numeric<UINT16>({.Id = 1, .Store = 1}), Numeric({.Id = 2, .Store = 2})),
                        Form(2, GrayOutIf(EqIdVal(2, 99), SuppressIf(EqIdVal(1, 0xFFFF), pattern)))),
                {u"Own title", u"Own help", prompt});
        Build();
    }

    static Code ListOneOf() { return OneOf<UINT16>({.Id = 3, .Store = 2, .Prompt = PROMPT}, Option(0, 0)); }
    static Code ListRef() { return Ref({.Id = 3, .Prompt = PROMPT}, 1); }

    // Each visible row as "prompt=value@offset option:value...".
    static Texts Rows() {
        Texts rows;
        for (const ControlRecord& control : ListPageControls(2)) {
            EXPECT_EQ(GetControlCondition(control), COND_VISIBLE);
            EXPECT_EQ(GetPromptStringId(control.Opcode), control.PromptId);
            String row = Format(u"%s=%d@%d", HiiText(control.HiiHandle, control.PromptId),
                                GetSpecialQuestionValue(control)->Value, GetQuestionOffset(control));
            for (const QuestionOption& option : GetOptionList(control).Options) {
                row += Format(u" %s:%d", HiiText(control.HiiHandle, option.TextId), option.Value);
            }
            rows.push_back(row);
        }
        return rows;
    }

    FourOptions Lists;
};

TEST_F(SpecialControls, TheBootOrderGetsARowForEachShownOptionAndReusesItsStrings) {
    BuildList(SpecialKind::BootOption, VAR_INDEX_BOOT_MANAGER, 4, ListOneOf(), VAR_INDEX_BOOT_ORDER);
    const String options = u" Boot 10:16 Boot 12:18 Boot 13:19 Disabled:65535";
    EXPECT_EQ(Rows(), (Texts{u"Option #1=0@0" + options, u"Option #2=1@2" + options, u"Option #3=2@4" + options}));
    EXPECT_TRUE(HasSpecialControls(2));
    EXPECT_FALSE(HasSpecialControls(1));

    const EFI_STRING_ID before = AddStringAllLanguages(Page(2).HiiHandle, u"x");
    Rows();
    EXPECT_EQ(AddStringAllLanguages(Page(2).HiiHandle, u"x"), before + 1);
}

TEST_F(SpecialControls, APromptTakesOneNumberAndIsOtherwiseText) {
    BuildList(SpecialKind::DriverOrder, VAR_INDEX_DRIVER_MANAGER, 1, ListOneOf(), VAR_INDEX_DRIVER_ORDER,
              u"%s %999999d %02d %d%");
    EXPECT_EQ(Rows(), Texts{u"%s %999999d 01 %d%=0@0 Driver 10:16 Driver 12:18 Driver 13:19 Disabled:65535"});
}

TEST_F(SpecialControls, BootOverridesKeepTheIndexOfTheirOption) {
    BuildList(SpecialKind::BootOption, VAR_INDEX_BOOT_NOW_COUNT, 4, ListRef());
    EXPECT_EQ(Rows(), (Texts{u"Boot 10=0@0", u"Boot 12=2@0", u"Boot 13=3@0"}));
}

TEST_F(SpecialControls, ALegacyGroupIsNamedByItsDeviceType) {
    BuildList(SpecialKind::BbsGroup, VAR_INDEX_BBS_GROUP_COUNT, 1, ListRef());
    EXPECT_EQ(Rows(), Texts{u"BEV Device BBS Priorities=0@0"});
}

TEST_F(SpecialControls, LegacyDevicesEditTheirGroupsPartOfTheOrder) {
    gCurrentBbsGroup = 0x13;
    BuildList(SpecialKind::BbsGroup, VAR_INDEX_BBS_GROUP, 2, ListOneOf(), VAR_INDEX_LEGACY_DEV_ORDER);
    const String options = u" Disk:4 Card:7 Disabled:65535";
    EXPECT_EQ(Rows(), (Texts{u"Option #1=0@16" + options, u"Option #2=1@18" + options}));
}

TEST_F(SpecialControls, TheLanguageQuestionOffersEveryLanguage) {
    LanguageList() = {{"en-US", u"English"}, {"de-DE", u"Deutsch"}};
    BuildList(SpecialKind::Language, VAR_INDEX_LANGUAGE_CODES, 1, ListOneOf(), VAR_INDEX_SETUP, u"System Language");
    EXPECT_EQ(Rows(), Texts{u"System Language=0@0 English:0 Deutsch:1"});

    const ControlRecord first = ListPageControls(2).front();
    ControlRecord second = Page(2).Controls.front();
    second.PromptId = FORM_SET_TITLE;
    ASSERT_EQ(FillLanguageChoices(second), EFI_SUCCESS);
    EXPECT_EQ(HiiText(second.HiiHandle, second.PromptId), u"Own title");
    EXPECT_EQ(HiiText(first.HiiHandle, first.PromptId), u"System Language");
    EXPECT_EQ(ListPageControls(2).front().PromptId, first.PromptId);
}

TEST_F(SpecialControls, OtherFormSetsAreListedAndLeadBackToTheList) {
    BuildList(SpecialKind::DynamicFormSet, VAR_INDEX_PAGE_COUNT, 2, ListRef());
    Publish(FormSet(EFI_HII_USER_CREDENTIAL_FORMSET_GUID, Form(1)), {u"Not listed"});
    Publish(FormSet(OTHER_FORM_SET, Form(1)), {u"Network", u"Its help"});
    Build();
    EXPECT_EQ(Rows(), (Texts{u"Own title=0@0", u"Network=1@0"}));
    const ControlRecord row = ListPageControls(2).back();
    EXPECT_EQ(HiiText(row.HiiHandle, row.HelpId), u"Its help");
    EXPECT_EQ(row.RefTargetPage, 4);
    EXPECT_EQ(Page(4).ParentPage, 2);
}

TEST_F(SpecialControls, AFormSetListTakesItsTextsFromOtherDrivers) {
    BuildList(SpecialKind::FormSetListItem, VAR_INDEX_FORMSET_LIST, 0, ListRef());
    const auto other = reinterpret_cast<UINT64>(Publish(FormSet(OTHER_FORM_SET), {u"Help", u"Listed"}));
    // The second entry has no real handle, and the third is missing.
    Store(u"Count", Join(UINT32{3}, other, UINT16{2}, UINT16{1}, UINT64{0xBAD}, UINT16{2}, UINT16{1}));
    EXPECT_EQ(Rows(), (Texts{u"Listed=0@0", u"Option #%d=1@0", u"Option #%d=2@0"}));
}

TEST_F(SpecialControls, DriverHealthRowsTakeTheirTextsFromTheBootManager) {
    struct : DriverHealthTexts {
        std::optional<String> DriverText(UINT16 index) const override {
            return index == 0 ? std::optional<String>{u"Disk     Healthy"} : std::nullopt;
        }
        std::optional<String> ControllerText(UINT16 /*index*/) const override { return u"Controller"; }
    } texts;
    SetDriverHealthTexts(texts);
    BuildList(SpecialKind::DriverHealthDriver, VAR_INDEX_PAGE_COUNT + 1, 2, ListRef());
    EXPECT_EQ(Rows(), (Texts{u"Disk     Healthy=0@0", u"Option #%d=1@0"}));
}

} // namespace
