/*
 * Formsets encoded by hand go through Build, and the pages, controls, variables and defaults that
 * come out are checked. Most tests publish first, build once and then look at the records through
 * the fixture, where page 0 comes from the setup data and published forms follow in order. The
 * tests cover malformed input, limits on names and counts, the mapping of statements to records,
 * defaults, the sharing of variables, and the links between pages.
 */
#include "forms/conditions.h"
#include "forms/ifr_accessors.h"
#include "forms/package_notify.h"
#include "forms/page_defaults.h"
#include "forms/question_helpers.h"
#include "forms/setup_commands.h"
#include "tests/host/forms/database_fixture.h"

namespace {

using namespace ifr;
using Parser = DatabaseFixture;

// A fault has to undo the whole formset, not just stop the parser: the valid varstore and form in
// front of it must leave no variable and no page behind.
TEST_F(Parser, MalformedFormSetsAreRefusedAndTheOthersLoad) {
    // Built without FormSet so that it can be closed around broken content. The UINT32{0} fills
    // the title and help ids together.
    const Code open = Op(IfrOp::FormSet, FORM_SET, UINT32{0}, UINT8{1}, EFI_HII_PLATFORM_SETUP_FORMSET_GUID);
    Code tooDeep;
    for (int depth = 0; depth < 200; ++depth) {
        // Each round wraps the code so far in one more scope, 200 in the end.
        tooDeep = SuppressIf(Op(IfrOp::True), tooDeep);
    }
    // Stands before the fault, so it has been read by the time the fault is met.
    const Code goodPart = Join(VarStore(1, STORE, "Refused", 1), Form(1, Checkbox({.Id = 1, .Store = 1})));
    for (const Code& fault : {
             Form(2, Code{0x03, 0x00}),              // length 0
             Code{0x03, 0x7F},                       // runs past the package
             Form(2, Op(IfrOp::Numeric, UINT32{0})), // too short for its fields
             Scope(Op(IfrOp::FormMap, UINT16{2})),   // has no method
             Code{0x0A, 0x82},                       // a scope that never ends
             Op(IfrOp::End),                         // one END too many
             Form(2, tooDeep),
         }) {
        Publish(Scope(open, goodPart, fault));
    }
    // Well formed, but of two class GUIDs the setup one comes second. The page count below shows
    // that it gets no page either.
    const auto otherClass =
        Op(IfrOp::FormSet, FORM_SET, UINT32{0}, UINT8{2}, STORE, EFI_HII_PLATFORM_SETUP_FORMSET_GUID);
    Publish(Scope(otherClass, goodPart));
    // The counterpart that must load after all the refused ones, with a name of 39 characters,
    // which still fits.
    const EFI_HII_HANDLE good = Publish(FormSet(OTHER_FORM_SET, VarStore(1, STORE, std::string(39, 'N'), 1), Form(1)));
    Build();

    // Page 0 and the one form of the good formset.
    ASSERT_EQ(Forms().PageCount(), 2U);
    EXPECT_EQ(Page(1).HiiHandle, good);
    EXPECT_FALSE(std::ranges::contains(Forms().Variables, u"Refused", &VariableRecord::Name));
    EXPECT_EQ(DynamicPageCount(), 1U);
}

// UEFI names may be longer than a variable record holds: only the questions of such a store are left out.
TEST_F(Parser, AStoreWhoseNameDoesNotFitLeavesOutOnlyItsQuestions) {
    // The names have 39, 40 and 60 characters, and the last two do not fit. The third store is
    // declared inside form 2, so question 4, which comes after it and uses store 1, shows that
    // parsing goes on.
    const EFI_HII_HANDLE handle = Publish(
        FormSet(FORM_SET, VarStore(1, STORE, std::string(39, 'N'), 1), VarStore(2, STORE, std::string(40, 'L'), 1),
                Form(1, Checkbox({.Id = 1, .Store = 1}), Checkbox({.Id = 2, .Store = 2}),
                     Op(IfrOp::Text, UINT16{6}, UINT16{7}, UINT16{0})),
                Form(2, EfiVarStore(3, STORE, std::string(60, 'E'), 1), Checkbox({.Id = 3, .Store = 3}),
                     Checkbox({.Id = 4, .Store = 1}))));
    Build();

    ASSERT_EQ(Forms().PageCount(), 3U);
    EXPECT_EQ(Page(1).HiiHandle, handle);
    std::vector<UINT16> questions;
    for (const UINT16 page : {1, 2}) {
        for (const ControlRecord& control : Page(page).Controls) {
            questions.push_back(control.QuestionId);
        }
    }
    // Questions 2 and 3 are gone with their stores. The 0 is the text, a statement without a
    // question id, which stays.
    EXPECT_EQ(questions, (std::vector<UINT16>{1, 0, 4}));
    EXPECT_TRUE(std::ranges::contains(Forms().Variables, String(39, u'N'), &VariableRecord::Name));
    for (const VariableRecord& variable : Forms().Variables) {
        EXPECT_LE(variable.Name.size(), MAX_VARIABLE_NAME_LENGTH);
    }
}

TEST_F(Parser, AFormSetMeetsTheSetupDataWithTheClassItDeclaresBeforeItsFirstSubclass) {
    const auto extension = [](UINT8 code, UINT16 value) {
        // Judging by the match expected below, code 3 carries the class and code 4 the subclass.
        return Op(IfrOp::Guid, "0F0B1735-87A0-4193-B266-538C38AF48CE"_guid, code, value);
    };
    // Class 1 and subclass 2 are the first pair that the formset declares. The later 9 and 8 must
    // not replace them, or the formset would miss this entry.
    Data.PageIds.push_back({.FormSetGuid = FORM_SET, .Class = 1, .SubClass = 2});
    Data.Pages.push_back({.Header = {.PageIdIndex = 1, .FormId = 1}});
    const EFI_HII_HANDLE handle =
        Publish(FormSet(FORM_SET, extension(3, 1), extension(4, 2), extension(3, 9), extension(4, 8), Form(1)));
    Build();
    // The page from the setup data gets the handle of the published formset, and no second page is
    // made for the same form.
    EXPECT_EQ(Page(1).HiiHandle, handle);
    EXPECT_EQ(Forms().PageCount(), 2U) << "the formset was parsed again";
}

TEST_F(Parser, StatementsBecomeRecordsAndUnknownOpcodesAreSteppedOver) {
    // A condition with a scope of its own inside the numeric, which must not end the numeric's
    // scope early.
    const Code warning = Scope(Op(IfrOp::WarningIf, UINT16{0}, UINT8{0}), Op(IfrOp::True));
    // Checkbox 3 names varstore 9, which is not declared, and still has to give a record. The GUID
    // opcode in its scope is what turns it into CONTROL_CHECKBOX_EXT.
    Publish(FormSet(FORM_SET, Op(IfrOp::DefaultStore, UINT32{0}), EfiVarStore(1, STORE, "Values", 8),
                    Form(1, Op(IfrOp::Image, UINT16{1}),
                         Scope(Subtitle(5), Op(IfrOp::Text, UINT16{6}, UINT16{7}, UINT16{0})),
                         Scope(Numeric<UINT16>({.Id = 1, .Store = 1, .Offset = 2, .Flags = 0x14}, 3, 900), warning,
                               Op(IfrOp::Refresh, UINT8{60})),
                         Op(IfrOp::Locked), Op(IfrOp::ModalTag), Ask(IfrOp::Date, {.Id = 2}, UINT8{0x10}),
                         Scope(Checkbox({.Id = 3, .Store = 9, .Offset = 4}),
                               Op(IfrOp::Guid, "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid))),
                    Form(2, SuppressIf(EqIdVal(1, 11), Ask(IfrOp::Action, {.Id = 4})))));
    Build();

    std::vector<ControlKind> types;
    std::ranges::transform(Page(1).Controls, std::back_inserter(types), &ControlRecord::ControlType);
    // The image at the start of the form adds no control, so the subtitle has index 0. The text
    // nested in the subtitle's scope becomes a control of its own.
    EXPECT_EQ(types, (std::vector{CONTROL_SUBTITLE, CONTROL_TEXT, CONTROL_NUMERIC, CONTROL_NONE, CONTROL_NONE,
                                  CONTROL_DATE, CONTROL_CHECKBOX_EXT}));
    EXPECT_TRUE(IsModalPage(1));
    EXPECT_EQ(GetPageControlCount(1), 7U);
    EXPECT_EQ(GetPageControlCount(99), 0U);
    // Statements have question id 0, so a search for 0 stops at the first control, the subtitle.
    EXPECT_EQ(FindControlByQuestionId(1, 0), 0U); // a statement
    EXPECT_EQ(FindControlByQuestionId(1, 2), 5U);
    EXPECT_EQ(FindControlByQuestionId(1, 4), std::nullopt); // on another page
    EXPECT_EQ(Page(1).Controls[1].PromptId, 6);
    EXPECT_EQ(Page(1).Controls[1].HelpId, 7);

    const ControlRecord& numeric = QuestionRecord(1);
    // The question flags 0x14 ask for a callback (0x04) and a reset (0x10), which come out as the
    // last two flags here.
    EXPECT_EQ(numeric.Flags, 0xFF00 | CONTROL_FLAG_USABLE | CONTROL_FLAG_INTERACTIVE | CONTROL_FLAG_RESET_REQUIRED);
    EXPECT_EQ(GetQuestionOffset(numeric), 2U);
    EXPECT_EQ(GetQuestionMinimum(numeric.Opcode), 3U);
    EXPECT_EQ(GetQuestionMaximum(numeric.Opcode), 900U);
    EXPECT_EQ(QuestionRecord(2).Flags, 0x0500 | CONTROL_FLAG_USABLE | CONTROL_FLAG_READ_ONLY);
    EXPECT_EQ(QuestionRecord(4).Flags, 0x0100 | CONTROL_FLAG_USABLE);
}

TEST_F(Parser, DefaultsHaveTheWidthOfTheirQuestion) {
    // Eight bytes for each question, more than the widest of them needs, so a default written too
    // wide shows up in the filler and not in a neighbour. Question 7 starts at 56, within the 64
    // bytes of the store.
    const auto at = [](UINT16 id) { return Question{.Id = id, .Store = 1, .Offset = static_cast<UINT16>(id * 8)}; };
    const auto byExpression = [](const Code& expression) {
        return Scope(Op(IfrOp::Default, UINT16{0}, IfrType::Other), Scope(Op(IfrOp::Value), expression));
    };
    // 4 + 5 = 9. Unlike the lone constant of question 6, this has to be computed.
    const Code sum = Scope(Op(IfrOp::Uint8, UINT8{4}), Number(5), Op(IfrOp::Add));
    // The filler makes untouched bytes stand out from zeros that were written.
    Store(u"Values", Code(64, 0xEE));
    // Question 3 is one byte wide but has an eight-byte default, 0x0708, of which 8 must remain.
    // The option flags 0x10 and 0x20 mark the standard and the manufacturing default, as does the
    // id 0x20 in question 3. Its default with id 5 is neither and is meant for the reset button.
    Publish(FormSet(FORM_SET, EfiVarStore(1, STORE, "Values", 64),
                    Form(1, Checkbox(at(1), 0x01),
                         OneOf<UINT16>(at(2), Option<UINT16>(0, 0x102, 0x10), Option<UINT16>(0, 3, 0x20)),
                         Scope(Numeric(at(3)), Default<UINT64>(0, 0x0708), Default(0x20, 9), Default(5, 6)),
                         Scope(StringQuestion(at(4), 0, 3), Op(IfrOp::Default, UINT16{0}, IfrType::String, UINT16{3})),
                         OrderedList(at(5), 2, Option<UINT16>(0, 1),
                                     Op(IfrOp::Default, UINT16{0}, IfrType::Buffer, Code{2, 0, 1, 0})),
                         Scope(Numeric<UINT16>(at(6)), byExpression(Op(IfrOp::Uint8, UINT8{4}))),
                         Scope(Numeric<UINT16>(at(7)), byExpression(sum)))),
            {u"", u"", u"Hi"});
    Build();

    // The text "Hi" is padded with zeros to 3 characters, 6 bytes. The list has 2 places of 2
    // bytes. Where no manufacturing default is given, zeros of the full width are expected.
    // Question 7 is not listed, as its default is not a constant.
    const std::pair<Code, Code> expected[] = {
        {{1}, {0}},       {{2, 1}, {3, 0}}, {{8}, {9}}, {{'H', 0, 'i', 0, 0, 0}, Code(6)}, {{2, 0, 1, 0}, Code(4)},
        {{4, 0}, {0, 0}},
    };
    for (UINT16 id = 1; const auto& [standard, manufacturing] : expected) {
        SCOPED_TRACE(id);
        const ControlRecord& control = QuestionRecord(id++);
        EXPECT_EQ(control.StandardDefault, standard);
        EXPECT_EQ(control.ManufacturingDefault, manufacturing);
        EXPECT_FALSE(control.Has(CONTROL_FLAG_EXPRESSION_DEFAULT));
        // Question 6 is let through because it does have an expression, though its value was
        // already known when the formset was loaded.
        EXPECT_TRUE(EvaluateDefaultExpression(control).empty() || control.QuestionId == 6);
    }

    // A reset button applies the defaults with its id, and every expression.
    Code values(64, 0xEE);
    // Question 3 at 3 * 8, with its default for id 5.
    values[24] = 6;
    // Question 7 at 7 * 8: the sum, 9, in two bytes. Question 6 at 48 keeps the filler, since its
    // constant counts as a default with id 0 and not as an expression.
    values[56] = 9;
    values[57] = 0;
    EXPECT_EQ(ApplyPageDefaults(QuestionRecord(1), 5), EFI_SUCCESS);
    EXPECT_EQ(CachedValue(1), values);
}

TEST_F(Parser, VarStoresShareARecordOnlyWhenTheyNameTheSameStorage) {
    // Two drivers publish the same formset. The EFI variable is one storage for both, but a buffer
    // or name/value store belongs to the driver that declares it.
    const Code formSet =
        FormSet(FORM_SET, VarStore(1, STORE, "Buffer", 4), EfiVarStore(2, STORE, "Efi", 4), NameValueStore(3, STORE),
                Form(1, Numeric({.Id = 1, .Store = 1}), Numeric({.Id = 2, .Store = 2}),
                     Numeric({.Id = 3, .Store = 3, .Offset = 1}), Numeric<UINT32>({.Id = 4, .Store = 3, .Offset = 2})));
    Publish(formSet, {u"First", u"Second"});
    Publish(formSet, {u"First", u"Second"});
    Build();

    const auto shared = [&](UINTN index) {
        return Page(1).Controls[index].VariableIndex == Page(2).Controls[index].VariableIndex;
    };
    EXPECT_EQ((std::vector{shared(0), shared(1), shared(2), shared(3)}), (std::vector{false, true, false, false}));
    std::vector<std::pair<String, int>> variables;
    for (const ControlRecord& control : Page(1).Controls) {
        const VariableRecord& variable = Forms().Variables[control.VariableIndex];
        variables.emplace_back(variable.Name, variable.Size);
        EXPECT_EQ(GetQuestionOffset(control), 0U);
    }
    // A name/value store gives one record per name, called after the string whose id is in Offset
    // and as large as the question: 1 byte for "First", 4 for "Second". This is also why the
    // offsets above are 0.
    EXPECT_EQ(variables, (decltype(variables){{u"Buffer", 4}, {u"Efi", 4}, {u"First", 1}, {u"Second", 4}}));
}

// Question 1 has offset 1 but no varstore. Taken for a question of "Setup", it would read the 2
// stored there and later overwrite it.
TEST_F(Parser, AQuestionWithoutVarStoreKeepsItsValueAndTouchesNoVariable) {
    Data.Variables[VAR_INDEX_SETUP] = {.VendorGuid = STORE, .Name = u"Setup", .Flags = VARIABLE_FLAG_EFI_VARSTORE};
    Store(u"Setup", {1, 2});
    const Code formSet =
        FormSet(FORM_SET, Form(1, Numeric({.Id = 1, .Offset = 1}), SuppressIf(EqIdVal(1, 0), Checkbox({.Id = 2})),
                               Ask(IfrOp::Password, {.Id = 3}, UINT16{0}, UINT16{8})));
    const EFI_HII_HANDLE handle = Publish(formSet);
    Build();
    // The condition compares with 0, so this shows that question 1 starts at 0.
    EXPECT_EQ(GetControlCondition(QuestionRecord(2)), COND_SUPPRESSED);
    EXPECT_EQ(QuestionRecord(3).VariableIndex, NO_VARIABLE);

    Set(1, 7);
    // The same formset is published again, so its records are made anew. The 7 has to survive
    // that, which the condition then shows by no longer holding.
    Update(handle, formSet);
    EXPECT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    EXPECT_EQ(GetControlCondition(QuestionRecord(2)), COND_VISIBLE);
    EXPECT_TRUE(SaveChanges(nullptr, nullptr));
    // Saving has succeeded, and "Setup" is as it was before.
    EXPECT_EQ(Machine.Variables.Get(u"Setup", STORE), (Code{1, 2}));
}

TEST_F(Parser, TooManyVariablesAreReportedAndStillAdded) {
    Code stores;
    // With n variables in the setup data, the loop adds 300 - n stores and the formset's "Setup"
    // adds one, which makes 301, one more than the limit.
    const UINTN room = 300 - Data.Variables.size() - 1; // one goes to the formset's "Setup"
    for (UINT16 id = 1; id <= room + 1; ++id) {
        Append(stores, EfiVarStore(id, STORE, "Store" + std::to_string(id), 1));
    }
    Publish(FormSet(FORM_SET, stores, Form(1)));
    Build();
    // The variable over the limit is reported but not dropped. The box is expected twice.
    EXPECT_EQ(Forms().VariableCount(), 301U);
    EXPECT_EQ(Boxes, std::vector<String>(2, u" Unrecoverable Error: Reached ZEL Maximum supported variables"));
}

TEST_F(Parser, RefsFindTheirTargetsAndParents) {
    // Typed so that it takes two bytes, as a question id or as the string id of a device path.
    const UINT16 none = 0;
    // The ref itself has no form id. Its target is in the default value: a question, form 2, the
    // other formset and no path.
    const auto byValue = [&](UINT16 id, UINT16 question) {
        return Scope(Ask(IfrOp::Ref, {.Id = id}),
                     Op(IfrOp::Default, none, IfrType::Ref, question, UINT16{2}, OTHER_FORM_SET, none));
    };
    // Published first, so it is driver 0, whose path is string 3 of the formset below.
    Publish(FormSet(OTHER_FORM_SET, Form(1), Form(2, Checkbox({.Id = 50})), Form(3)));
    Publish(FormSet(FORM_SET,
                    Form(1, Ref({.Id = 1}, 2), Ref({.Id = 2}, 99), Ref({.Id = 3}, 2, none, EFI_GUID{}), byValue(4, 50),
                         byValue(5, 51), Ref({.Id = 6}, 2, none, EFI_GUID{}, UINT16{3}),
                         Ref({.Id = 7}, 2, none, EFI_GUID{}, UINT16{1})),
                    Form(2, Ref({.Id = 8}, 6, UINT16{77}), Ref({.Id = 9}, 3, none, OTHER_FORM_SET, none)), Form(6),
                    Form(7, Ref({}, 8)), Form(8, Ref({}, 7))),
            {u"No such path", u"", DriverPathText(0)});
    Build();

    // The other formset has pages 1 to 3, and this one 4 to 8.
    std::vector<int> targets;
    // Refs 8 and 9 are on page 5, yet they are found from page 4 because both pages belong to one
    // formset.
    for (UINT16 id = 1; id <= 9; ++id) {
        targets.push_back(Forms().FindQuestion(4, id)->RefTargetPage);
    }
    // Ref 2 names a form that does not exist and gets 0. A zero GUID means the ref's own formset,
    // as for ref 3, unless a path names another driver, as for ref 6. Refs 5 and 7 name an unknown
    // question and an unknown path and lead to page 4, where they stand.
    EXPECT_EQ(targets, (std::vector{5, 0, 5, 2, 4, 2, 4, 6, 3}));
    EXPECT_EQ(Forms().FindQuestion(4, 4)->RefQuestionId, 50);
    // Kept although form 6 has no question 77.
    EXPECT_EQ(Forms().FindQuestion(4, 8)->RefQuestionId, 77);
    std::vector<int> parents;
    std::ranges::transform(Forms().Pages, std::back_inserter(parents), &PageRecord::ParentPage);
    // Page 2 gets the first page of its formset as parent, although refs on page 4 lead to it.
    // Pages 7 and 8 refer to each other: 7 falls back to page 4 and 8 gets 7, so going up from
    // either comes to an end.
    EXPECT_EQ(parents, (std::vector{0, 0, 1, 5, 0, 4, 5, 4, 7}));
}

TEST_F(Parser, SendFormShowsOnlyItsHandlesAndStartsAtTheNamedFormSet) {
    const EFI_HII_HANDLE health = Publish(FormSet(EFI_HII_DRIVER_HEALTH_FORMSET_GUID, Form(1)));
    const EFI_HII_HANDLE driver = Publish(FormSet(FORM_SET, Form(1)));
    Publish(FormSet(OTHER_FORM_SET, Form(1)));
    // Builds anew on every call, so a change to SendForm has to be made before it.
    const auto flagsAfterBuild = [&] {
        Build();
        std::vector<UINT32> flags;
        std::ranges::transform(Forms().Pages, std::back_inserter(flags), &PageRecord::Flags);
        return flags;
    };
    EXPECT_EQ(flagsAfterBuild(), (std::vector<UINT32>{0, 0x01, 0x21, 0x21}));
    EXPECT_EQ(Page(2).TitleId, FORM_SET_TITLE);
    EXPECT_EQ(DynamicPageCount(), 2U);
    // The third formset is not among the handles and gets no page, which leaves three entries
    // instead of four.
    Forms().SendForm = SendFormRequest{.Handles = {health, driver}};
    EXPECT_EQ(flagsAfterBuild(), (std::vector<UINT32>{0, 0x01, 0}));
    // With the health formset named as the start, the 0x01 moves from its page to that of the
    // other driver.
    Forms().SendForm->FormSetGuid = EFI_HII_DRIVER_HEALTH_FORMSET_GUID;
    EXPECT_EQ(flagsAfterBuild(), (std::vector<UINT32>{0, 0, 0x01}));
}

} // namespace
