// The board's forms as the builder made them, against the driver's own reading of them.
#include "board_forms/data.h"
#include "core/hii_strings.h"
#include "forms/conditions.h"
#include "forms/default_values.h"
#include "forms/form_builder.h"
#include "forms/form_database.h"
#include "forms/question_callback.h"
#include "forms/question_value.h"
#include "forms/setup_commands.h"
#include "forms/setup_data.h"
#include "forms/special_lookup.h"
#include "forms/system_access.h"
#include "forms/variable_cache.h"
#include "platform/board/forms/board_forms.h"
#include "protocols/setup_variable.h"
#include "tests/host/support/driver_test.h"
#include "uefi/text.h"
#include "uefi/variable.h"

#include <map>
#include <set>

namespace {

constexpr UINT32 FAVORITES_PAGE = 3;

class BoardFormsTest : public host::DriverTest {
public:
    void PowerOn() {
        ASSERT_EQ(InstallBoardForms(), EFI_SUCCESS);
        ASSERT_EQ(Start(), EFI_SUCCESS);
    }

    static void EnterSetup() {
        ASSERT_EQ(BuildFormDatabase(), EFI_SUCCESS);
        ASSERT_EQ(LoadDefaultCaches(), EFI_SUCCESS);
        ASSERT_EQ(LoadVariableCache(&gStdDefaultValues), EFI_SUCCESS);
    }

    static std::string Prompt(const ControlRecord& control) {
        return Narrow(GetHiiString(control.HiiHandle, control.PromptId).value_or(u""));
    }

    // Not its copy among the favourites.
    static const ControlRecord& Find(std::string_view prompt) {
        for (const PageRecord& page : Forms().Pages) {
            for (const ControlRecord& control : page.Controls) {
                if (page.PageNumber != FAVORITES_PAGE && control.PromptId != 0 && Prompt(control).ends_with(prompt)) {
                    return control;
                }
            }
        }
        host::Fatal("no question " + std::string{prompt});
    }

    static Buffer<> StoredSetup() { return *GetVariableAlloc(SETUP_VARIABLE_NAME, SetupVariableGuid); }
};

// All that the parser can know of a control: it sets no access rules.
auto Essence(const ControlRecord& control) {
    std::vector<std::pair<UINT16, std::vector<UINT8>>> extras;
    for (const ExtraDefault& extra : control.ExtraDefaults) {
        extras.emplace_back(extra.DefaultId, extra.Value);
    }
    return std::tuple{UINT16{control.ControlType},
                      control.VariableIndex,
                      control.PromptId,
                      control.HelpId,
                      control.QuestionId,
                      control.RefTargetPage,
                      control.Flags & ~CONTROL_ACCESS_MASK,
                      GetControlCondition(control),
                      control.StandardDefault,
                      control.ManufacturingDefault,
                      extras};
}

auto EssenceOfPages() {
    std::vector<std::vector<decltype(Essence({}))>> pages;
    for (UINT32 index = 1; index < Forms().PageCount(); ++index) {
        std::ranges::transform(Forms().Pages[index].Controls, std::back_inserter(pages.emplace_back()), Essence);
    }
    return pages;
}

TEST_F(BoardFormsTest, SetupDataHoldsWhatTheParserMakesOfTheForms) {
    PowerOn();
    EnterSetup();
    ASSERT_EQ(Find("Administrator Password").Access(), AccessRule::GrayedOutForUser);
    const auto generated = EssenceOfPages();

    FreeFormDatabase();
    SetupData stale = GetSetupData();
    std::ranges::fill(stale.PackageLengths, 1);
    SetSetupData(std::move(stale));
    EnterSetup();
    ASSERT_EQ(Find("Administrator Password").Access(), AccessRule::None);
    const auto parsed = EssenceOfPages();

    ASSERT_EQ(generated.size(), parsed.size());
    for (UINTN index = 0; index < parsed.size(); ++index) {
        EXPECT_EQ(generated[index], parsed[index]) << "page " << index + 1;
    }
}

TEST_F(BoardFormsTest, HasThePagesAndSpecialQuestionsThatTheDriverCountsOn) {
    PowerOn();
    EnterSetup();
    EXPECT_EQ(Prompt(Forms().Pages[1].Controls.at(0)), "System Language");
    EXPECT_EQ(Forms().Pages[FAVORITES_PAGE].FormId, 0x29B5);
    EXPECT_EQ(Forms().Pages[5].FormId, 0x29DA);

    std::set<std::pair<UINT16, UINT16>> rootForms;
    std::map<UINT32, std::set<UINT16>> valuesByKind;
    for (const PageRecord& page : Forms().Pages) {
        if (page.PageNumber != 0 && page.HiiHandle != nullptr && page.ParentPage == 0 &&
            !page.Has(PAGE_FLAG_NOT_START)) {
            rootForms.emplace(Forms().PageIds[page.PageIdIndex].Class, page.FormId);
        }
        for (const ControlRecord& control : page.Controls) {
            if (const auto special = GetSpecialQuestionValue(control)) {
                valuesByKind[std::to_underlying(special->Record->Kind)].insert(special->Value);
            }
        }
    }
    const decltype(rootForms) tabsAndNotices{{1, 0x29DA}, {1, 0x29DB}, {1, 0x2817}, {1, 0x281A},
                                             {1, 0x29EF}, {1, 0x29F0}, {1, 0x29F2}, {1, 0x29F6},
                                             {0xF00C, 1}, {0x40, 1},   {0x79, 1}};
    EXPECT_EQ(rootForms, tabsAndNotices);
    for (const UINT32 listKind : {1, 5, 7, 14, 16, 17, 18}) {
        EXPECT_EQ(valuesByKind[listKind], std::set{SPECIAL_VALUE_LIST}) << "kind " << listKind;
    }
    EXPECT_EQ(valuesByKind[2], (std::set<UINT16>{1, 2, 3, 4, 5, 6, 7, 9, 10}));

    std::set<EFI_STRING_ID> repeated;
    for (const ControlRecord& control : Forms().Pages[FAVORITES_PAGE].Controls) {
        if (control.VariableIndex != NO_VARIABLE) {
            repeated.insert(control.PromptId);
        }
    }
    std::set<EFI_STRING_ID> keys;
    std::ranges::transform(BOARD_FAVORITES, std::inserter(keys, keys.end()), &FavoriteKey::Key);
    EXPECT_EQ(keys, repeated);
    EXPECT_EQ(keys.size(), std::size(BOARD_FAVORITES));
}

TEST_F(BoardFormsTest, SavesAChangeAndGoesBackToItsDefaults) {
    PowerOn();
    const Buffer<> seeded = StoredSetup();
    ASSERT_EQ(seeded.size(), 4360U);
    EXPECT_EQ(seeded[4150], 1);
    EnterSetup();
    EXPECT_EQ(gMfgDefaultValues.Value(VAR_INDEX_SETUP)[4150], 4);

    ASSERT_EQ(SetQuestionNumber(VAR_INDEX_SETUP, 4150, 1, 3), EFI_SUCCESS);
    ASSERT_TRUE(SaveChanges(nullptr, nullptr));
    EXPECT_EQ(StoredSetup()[4150], 3);

    LoadDefaults(nullptr, gStdDefaultValues, nullptr);
    ASSERT_TRUE(SaveChanges(nullptr, nullptr));
    EXPECT_TRUE(std::ranges::equal(StoredSetup(), seeded));
    EXPECT_FALSE(VariableExists(u"SecureBoot", EFI_GLOBAL_VARIABLE));
}

TEST_F(BoardFormsTest, KeepsTheSettingsOfAShorterVariableFromAnOlderFirmware) {
    const std::vector<UINT8> older(20, 0x11);
    ASSERT_EQ(WriteVariable(SETUP_VARIABLE_NAME, SetupVariableGuid, VARIABLE_NV_BS, older), EFI_SUCCESS);
    PowerOn();
    const Buffer<> setup = StoredSetup();
    ASSERT_EQ(setup.size(), 4360U);
    EXPECT_EQ(setup[19], 0x11);
    EXPECT_EQ(setup[4150], 1);
}

TEST_F(BoardFormsTest, LeavesTheUserLevelNothingToChangeButItsOwnPassword) {
    PowerOn();
    SetSystemAccess(SYSTEM_ACCESS_USER);
    EnterSetup();
    std::vector<std::string> open;
    for (const PageRecord& page : Forms().Pages) {
        for (const ControlRecord& control : page.Controls) {
            const bool changes = control.VariableIndex != NO_VARIABLE || control.ControlType == CONTROL_ACTION ||
                                 control.ControlType == CONTROL_RESET_BUTTON;
            if (changes && !control.Has(CONTROL_FLAG_READ_ONLY) && GetControlCondition(control) == COND_VISIBLE) {
                open.push_back(Prompt(control));
            }
        }
    }
    // The language button, which shows the first, refuses the user by itself.
    EXPECT_EQ(open, (std::vector<std::string>{"System Language", "User Password"}));
}

// Someone else holds SystemAccess with a copy that the firmware can neither delete nor replace, made by the operating
// system or signed with a key of its own. Whatever that copy says, the level is the one that the password gave, in
// the browser and in the board's forms alike.
TEST_F(BoardFormsTest, AnAccessLevelHeldBySomeoneElseNeitherRaisesNorLowersTheLogin) {
    constexpr UINT32 SIGNED_BY_THE_OS = 0x27;
    constexpr UINT32 SIGNED_BEFORE_THE_OS = 0x23;
    struct Case {
        UINT8 Planted;
        UINT32 Attributes;
        SystemAccessLevel Login;
        bool FirmwareCopyFails;
    };
    const Case cases[] = {
        {0, SIGNED_BEFORE_THE_OS, SYSTEM_ACCESS_USER, false},
        {0, host::VariableStore::STORED, SYSTEM_ACCESS_USER, false},
        {1, SIGNED_BY_THE_OS, SYSTEM_ACCESS_ADMIN, false},
        {1, SIGNED_BEFORE_THE_OS, SYSTEM_ACCESS_ADMIN, false},
        {1, VARIABLE_BS, SYSTEM_ACCESS_ADMIN, true},
    };
    PowerOn();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.Attributes);
        Machine.Variables.SetValue(u"SystemAccess", SystemAccessGuid, entry.Planted, entry.Attributes);
        Machine.Variables.Locked.push_back(u"SystemAccess");
        if (entry.FirmwareCopyFails) {
            Machine.Variables.Writes.FailAlways();
        }
        SetSystemAccess(entry.Login);
        Machine.Variables.Writes.Clear();
        EXPECT_EQ(gSystemAccessLevel, entry.Login);
        EXPECT_EQ(IsUserLevelPublished(), entry.Login == SYSTEM_ACCESS_USER);
        EnterSetup();
        EXPECT_EQ(GetControlCondition(Find("Load UEFI Defaults")),
                  entry.Login == SYSTEM_ACCESS_USER ? COND_GRAYED_OUT : COND_VISIBLE);
        Machine.Variables.Locked.clear();
        Machine.Variables.Erase(u"SystemAccess", SystemAccessGuid);
    }
}

TEST_F(BoardFormsTest, RunsTheAttachedHandlerOnceAndShowsReplacedTexts) {
    static int runs = 0;
    AttachToQuestion(QUESTION_FAN_TUNING, [](EFI_QUESTION_ID /*question*/, const void* /*value*/) {
        ++runs;
        return BoardForms().SetUnsaved(SETUP_VARIABLE_NAME, SETUP_BASE_CLOCK.Offset, BytesOf(UINT16{1025}));
    });
    PowerOn();
    EnterSetup();
    RetrieveAllQuestions(nullptr, EFI_BROWSER_ACTION_RETRIEVE);
    EXPECT_EQ(RunQuestionCallback(nullptr, Find("RGB LED"), EFI_BROWSER_ACTION_CHANGED), EFI_SUCCESS);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(RunQuestionCallback(nullptr, Find("Ventaro Tuning"), EFI_BROWSER_ACTION_CHANGED), EFI_SUCCESS);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(GetQuestionNumber(VAR_INDEX_SETUP, 0x102E, 2), 1025U);
    EXPECT_EQ(SETUP_BASE_CLOCK.Get(StoredSetup()), 0);

    ASSERT_EQ(BoardForms().SetText(TEXT_BOOT_SLOT_1, u"Work Disk"), EFI_SUCCESS);
    EXPECT_EQ(Find("Work Disk").QuestionId, QUESTION_BOOT_SLOT_1);
    EXPECT_EQ(Find("Add a Device").QuestionId, QUESTION_BOOT_SLOT_0);
}

} // namespace
