/*
 * Form expressions, encoded by hand, run through the evaluator, and their values, statuses and
 * effects are compared with results worked out by hand. The tests store variables and publish
 * formsets first, then call Build, which reads both, and work on the records it leaves. A table of
 * single expressions drives the first test. The later ones cover lookups that fail, the rank of
 * hiding, graying out and access rules, values set by a condition, checks with messages, and
 * questions mapped through expressions.
 */
#include "forms/conditions.h"
#include "forms/expression.h"
#include "forms/package_notify.h"
#include "forms/question_value.h"
#include "forms/system_access.h"
#include "tests/host/forms/database_fixture.h"

namespace {

using namespace ifr;
using Value = ExpressionValue;
using Expressions = DatabaseFixture;

// String ids count from 1 in the order of TEXTS, so ABCB is 3 because u"abcb" is the third entry,
// and COMMA is 6. A new text needs its enumerator at the same place. The underlying type matters
// too: OTHER_DEVICE goes into Op as it is and must take up two bytes there.
enum Text : UINT16 {
    ABCB = 3,
    B,
    UPPER_B,
    COMMA,
    LIST,
    HEX,
    DECIMAL,
    TRUE_WORD,
    CAPITAL_TRUE,
    RANGES,
    PATTERN,
    HUGE_HEX,
    OTHER_DEVICE
};
// The last text is the device path of the driver that publishes second, and the one before it is 2
// to the power of 64, one more than 64 bits can hold.
const std::vector<String> TEXTS{u"Title",  u"Help", u"abcb", u"b",    u"B",  u",",   u"a,bb,c",
                                u"= 0x1f", u"31",   u"true", u"True", u"ab", u"a*b", u"0x10000000000000000",
                                u"Pci(1)"};

// Also what the Find cases expect when the text does not occur: "b" sought in "abcb" from index 4
// gives this, from index 2 it gives 3.
constexpr UINT64 ONES = ~UINT64{0};

// The parameter type fixes the field at two bytes. An id that TEXTS lacks, such as 900, still
// encodes well and makes the Length after it fail.
Code Str(UINT16 id) {
    return Op(IfrOp::StringRef1, id);
}
// For opcodes with a single one-byte field: the format of Find, Span and ToString, or the number
// of a rule. A plain literal given to Op would be an int and add four bytes.
Code Do(IfrOp op, UINT8 format) {
    return Op(op, format);
}
// The left operand is pushed first, so Subtract with 0 and 1 is 0 - 1 and wraps to ONES. The cases
// with wide right operands show that Multiply, Divide and Modulo use its low 32 bits: 0x100000005
// divides as 5, and 0x100000000 as 0, which gives UNDEFINED. A shift by 65 acts as a shift by 1.
Code Binary(UINT64 left, UINT64 right, IfrOp op) {
    return Join(Number(left), Number(right), Op(op));
}
// Takes the default type of OfNumber. Cases for narrower literals name their type instead.
Value Int(UINT64 number) {
    return Value::OfNumber(number);
}

// These constants and the two opcodes below are copied into CASES during initialisation, which
// runs from top to bottom here, so they have to stay above it.
const Value YES = Value::OfBoolean(true);
const Value NO = Value::OfBoolean(false);
// A result and not a failure: an evaluation can succeed with it, as division by zero does, while a
// bad operand type ends most often in an error status.
const Value UNDEFINED;
const Code TRUE_OP = Op(IfrOp::True);
const Code FALSE_OP = Op(IfrOp::False);

// Expected is either a value or the status of a failure. The expression has to leave one value:
// two TRUE opcodes in a row fail with EFI_INVALID_PARAMETER, and an And with one operand fails
// with EFI_ACCESS_DENIED.
struct Case {
    Code Expression;
    Result<Value> Expected;
};

// Questions 1, 2 and 4 hold 7, 0x1234 and 7, and checkbox 3 is set. Question 9 of the other formset holds 42.
const std::vector<Case> CASES{
    {Op(IfrOp::Uint8, UINT8{200}), Value::OfNumber(200, IfrType::Uint8)},
    {Op(IfrOp::Uint16, UINT16{0xBEEF}), Value::OfNumber(0xBEEF, IfrType::Uint16)},
    {Op(IfrOp::Uint32, UINT32{0xDEADBEEF}), Value::OfNumber(0xDEADBEEF, IfrType::Uint32)},
    {Op(IfrOp::Zero), Value::OfNumber(0, IfrType::Uint8)},
    {Op(IfrOp::One), Value::OfNumber(1, IfrType::Uint8)},
    {Op(IfrOp::Ones), Int(ONES)},
    {Op(IfrOp::Version), Value::OfNumber(0x0231, IfrType::Uint16)},
    {Op(IfrOp::Undefined), UNDEFINED},

    {Join(TRUE_OP, FALSE_OP, Op(IfrOp::And)), NO},
    {Scope(TRUE_OP, FALSE_OP, Op(IfrOp::Or)), YES},
    {Join(FALSE_OP, Op(IfrOp::Not)), YES},
    {Join(Number(1), Op(IfrOp::Not)), EFI_INVALID_PARAMETER},
    {Join(TRUE_OP, Number(1), Number(2), Op(IfrOp::Conditional)), Int(2)},
    {Join(FALSE_OP, Number(1), Number(2), Op(IfrOp::Conditional)), Int(1)},

    {Binary(5, 5, IfrOp::Equal), YES},
    {Binary(5, 5, IfrOp::NotEqual), NO},
    {Binary(ONES, 1, IfrOp::GreaterThan), YES},
    {Binary(5, 5, IfrOp::GreaterThan), NO},
    {Binary(5, 5, IfrOp::GreaterEqual), YES},
    {Binary(1, ONES, IfrOp::LessThan), YES},
    {Binary(5, 5, IfrOp::LessThan), NO},
    {Binary(5, 5, IfrOp::LessEqual), YES},
    {Join(Str(ABCB), Str(B), Op(IfrOp::LessThan)), YES},
    {Join(Str(B), Number(1), Op(IfrOp::LessThan)), UNDEFINED},

    {Binary(0b1100, 0b1010, IfrOp::BitwiseAnd), Int(0b1000)},
    {Binary(0b1100, 0b1010, IfrOp::BitwiseOr), Int(0b1110)},
    {Join(Number(0xF0), Op(IfrOp::BitwiseNot)), Int(0xFFFFFFFFFFFFFF0F)},
    {Binary(3, 65, IfrOp::ShiftLeft), Int(6)},
    {Binary(ONES, 60, IfrOp::ShiftRight), Int(15)},
    {Binary(2, 3, IfrOp::Add), Int(5)},
    {Binary(0, 1, IfrOp::Subtract), Int(ONES)},
    {Binary(3, 0x100000002, IfrOp::Multiply), Int(6)},
    {Binary(0x500000000, 0x100000005, IfrOp::Divide), Int(0x100000000)},
    {Binary(0x500000000, 0x100000000, IfrOp::Divide), UNDEFINED},
    {Binary(17, 5, IfrOp::Modulo), Int(2)},
    {Binary(17, 0x100000005, IfrOp::Modulo), Int(2)},
    {Binary(17, 0x200000000, IfrOp::Modulo), UNDEFINED},
    {Binary(1, 0, IfrOp::Divide), UNDEFINED},
    {Binary(1, 0, IfrOp::Modulo), UNDEFINED},
    {Join(Number(6), Op(IfrOp::Dup), Op(IfrOp::Multiply)), Int(36)},
    {Join(Str(B), Number(1), Op(IfrOp::Add)), EFI_INVALID_PARAMETER},

    {EqIdVal(2, 0x1234), YES},
    {EqIdVal(2, 0x34), NO},
    {EqIdVal(77, 0), YES},
    {Op(IfrOp::EqIdId, UINT16{1}, UINT16{4}), YES},
    {Op(IfrOp::EqIdId, UINT16{1}, UINT16{2}), NO},
    {Op(IfrOp::EqIdValList, UINT16{1}, UINT16{2}, UINT16{6}, UINT16{7}), YES},
    {Op(IfrOp::EqIdValList, UINT16{1}, UINT16{1}, UINT16{6}, UINT16{7}), NO},
    {Op(IfrOp::EqIdValList, UINT16{77}, UINT16{500}, UINT16{6}), NO},
    {Op(IfrOp::QuestionRef1, UINT16{1}), Int(7)},
    {Join(Op(IfrOp::QuestionRef1, UINT16{3}), Op(IfrOp::Not)), NO},
    {Join(Number(2), Op(IfrOp::QuestionRef2)), Int(0x1234)},
    {Join(Number(0x10002), Op(IfrOp::QuestionRef2)), EFI_NOT_FOUND},
    {Join(Number(1), Op(IfrOp::QuestionRef3)), Int(7)},
    {Join(Number(9), Op(IfrOp::QuestionRef3, UINT16{0}, OTHER_FORM_SET)), Int(42)},
    {Join(Number(9), Op(IfrOp::QuestionRef3, OTHER_DEVICE)), Int(42)},
    {Op(IfrOp::This), Int(7)},
    {Join(Number(1), Do(IfrOp::RuleRef, 1), Op(IfrOp::Add)), Int(21)},
    {Do(IfrOp::RuleRef, 2), EFI_INVALID_PARAMETER},
    {Do(IfrOp::RuleRef, 3), EFI_NOT_FOUND},
    {Op(IfrOp::Get, UINT16{1}, UINT16{1}, IfrType::Uint16), Int(0x1234)},
    {Join(Number(0x155), Op(IfrOp::Set, UINT16{1}, UINT16{5}, IfrType::Uint8),
          Op(IfrOp::Get, UINT16{1}, UINT16{5}, IfrType::Uint16), Op(IfrOp::Subtract)),
     Int(0x100)},
    {Join(Number(2),
          Scope(Op(IfrOp::Map), Number(1), Number(2), Number(2), Scope(Number(4), Number(5), Op(IfrOp::Add)))),
     Int(9)},
    {Join(Number(3), Scope(Op(IfrOp::Map), Number(1), Number(3))), UNDEFINED},

    {Join(Number(B), Op(IfrOp::StringRef2)), Value::OfText(u"b")},
    {Join(Number(900), Op(IfrOp::StringRef2)), Value::OfText(u"")},
    {Join(Str(ABCB), Op(IfrOp::Length)), Int(4)},
    {Join(Str(900), Op(IfrOp::Length)), EFI_INVALID_PARAMETER},
    {Join(Str(ABCB), Op(IfrOp::ToUpper)), Value::OfText(u"ABCB")},
    {Join(Str(UPPER_B), Op(IfrOp::ToLower)), Value::OfText(u"b")},
    {Join(Str(B), Str(COMMA), Op(IfrOp::Catenate)), Value::OfText(u"b,")},
    {Join(Str(B), Number(1), Op(IfrOp::Catenate)), EFI_UNSUPPORTED},
    {Join(Str(PATTERN), Str(ABCB), Op(IfrOp::Match)), YES},
    {Join(Str(ABCB), Str(PATTERN), Op(IfrOp::Match)), NO},
    {Join(Str(ABCB), Str(B), Number(2), Do(IfrOp::Find, 0)), Int(3)},
    {Join(Str(ABCB), Str(B), Number(4), Do(IfrOp::Find, 0)), Int(ONES)},
    {Join(Str(ABCB), Str(UPPER_B), Number(0), Do(IfrOp::Find, 0)), Int(ONES)},
    {Join(Str(ABCB), Str(UPPER_B), Number(0), Do(IfrOp::Find, 1)), Int(1)},
    {Join(Str(ABCB), Number(1), Number(2), Op(IfrOp::Mid)), Value::OfText(u"bc")},
    {Join(Str(ABCB), Number(9), Number(2), Op(IfrOp::Mid)), Value::OfText(u"")},
    {Join(Str(LIST), Str(COMMA), Number(1), Op(IfrOp::Token)), Value::OfText(u"bb")},
    {Join(Str(LIST), Str(COMMA), Number(ONES), Op(IfrOp::Token)), Value::OfText(u"")},
    {Join(Str(ABCB), Str(RANGES), Number(2), Do(IfrOp::Span, 0)), Int(3)},
    {Join(Str(ABCB), Str(RANGES), Number(0), Do(IfrOp::Span, 1)), Int(2)},
    {Join(Str(ABCB), Str(RANGES), Number(4), Do(IfrOp::Span, 1)), EFI_UNSUPPORTED},
    {Join(Str(HEX), Op(IfrOp::ToUint)), Int(31)},
    {Join(Str(DECIMAL), Op(IfrOp::ToUint)), Int(31)},
    {Join(Str(HUGE_HEX), Op(IfrOp::ToUint)), EFI_BUFFER_TOO_SMALL},
    {Join(TRUE_OP, Op(IfrOp::ToUint)), Int(1)},
    {Join(Number(255), Do(IfrOp::ToString, 0)), Value::OfText(u"255")},
    {Join(Number(255), Do(IfrOp::ToString, 3)), Value::OfText(u"FF")},
    {Join(Number(255), Do(IfrOp::ToString, 4)), EFI_UNSUPPORTED},
    {Join(FALSE_OP, Do(IfrOp::ToString, 0)), Value::OfText(u"False")},
    {Join(Number(256), Op(IfrOp::ToBoolean)), YES},
    {Join(Str(TRUE_WORD), Op(IfrOp::ToBoolean)), YES},
    {Join(Str(CAPITAL_TRUE), Op(IfrOp::ToBoolean)), UNDEFINED},

    {Join(TRUE_OP, TRUE_OP), EFI_INVALID_PARAMETER},
    {Join(TRUE_OP, Op(IfrOp::And)), EFI_ACCESS_DENIED},
    {Op(IfrOp::Security, OTHER_FORM_SET), EFI_ACCESS_DENIED},
};

// All cases share one build. Set shows why the order of operands counts: 0x155 written as one byte
// stores 0x55 but stays on the stack whole, so subtracting the 0x55 that Get reads back leaves
// 0x100.
TEST_F(Expressions, EveryOpcodeGivesItsHandWorkedResult) {
    Code conditions;
    for (const Case& test : CASES) {
        // One question per case keeps the index of a control equal to the index of its case. They
        // all have id 4 and offset 4, which is why This gives 7.
        Append(conditions, SuppressIf(test.Expression, Numeric({.Id = 4, .Store = 1, .Offset = 4})));
    }
    // Bytes 1 and 2 are question 2 in little-endian order, 0x1234. Bytes 5 and 6 belong to no
    // question and are there for the case with Set, whose two-byte Get needs the second one to be
    // 0.
    Store(u"Values", {7, 0x34, 0x12, 1, 7, 0, 0});
    Store(u"Other", {42});
    // Rule 1 supplies the 20 in 1 + 20 = 21. Rule 2 refers to itself and has to end in an error
    // instead of recursing without end. Rule 3, which a case asks for, is left undefined on
    // purpose.
    Publish(FormSet(FORM_SET, EfiVarStore(1, STORE, "Values", 7),
                    Form(1, conditions, Scope(Do(IfrOp::Rule, 1), Number(20)),
                         Scope(Do(IfrOp::Rule, 2), Do(IfrOp::RuleRef, 2))),
                    Form(2, Numeric({.Id = 1, .Store = 1}), Numeric<UINT16>({.Id = 2, .Store = 1, .Offset = 1}),
                         Checkbox({.Id = 3, .Store = 1, .Offset = 3}))),
            TEXTS);
    // Has to be published second, since OTHER_DEVICE names the path of the second driver. Question
    // 9 is not in the first formset, so the cases reach it by GUID or by path.
    Publish(FormSet(OTHER_FORM_SET, EfiVarStore(1, STORE, "Other", 1), Form(1, Numeric({.Id = 9, .Store = 1}))));
    Build();

    for (UINTN index = 0; index < CASES.size(); ++index) {
        // With one loop for the whole table, a failed check could not be told from the others
        // without the index and the bytes.
        SCOPED_TRACE(testing::Message() << "case " << index << ": " << testing::PrintToString(CASES[index].Expression));
        const ControlRecord& control = Page(1).Controls[index];
        const auto result = EvaluateExpression(control, control.Condition);
        // The status is compared on its own because the next check turns a failure into UNDEFINED.
        // Without this line an expression that fails would pass for one that succeeds without a
        // value.
        EXPECT_EQ(result.Status(), CASES[index].Expected.Status());
        EXPECT_TRUE(result.value_or(UNDEFINED) == CASES[index].Expected.value_or(UNDEFINED));
    }
}

// The two ways of not finding a question differ: two candidates give an undefined value with
// success, a question that has gone gives EFI_NOT_FOUND.
TEST_F(Expressions, AQuestionThatCannotBeSingledOutOrIsGoneHasNoValue) {
    constexpr EFI_GUID THIRD_FORM_SET = "12121212-3434-5656-7878-9A9A9A9A9A9A"_guid;
    // Control 0 looks up question 9 by device path alone. Control 1 depends on question 1, which
    // has no varstore and starts at 0, so its condition holds until the formset is removed.
    const EFI_HII_HANDLE first =
        Publish(FormSet(FORM_SET,
                        Form(1, SuppressIf(Join(Number(9), Op(IfrOp::QuestionRef3, OTHER_DEVICE)), Numeric({.Id = 1})),
                             SuppressIf(EqIdVal(1, 0), Numeric({.Id = 2})))),
                TEXTS);
    Publish(FormSet(OTHER_FORM_SET, Form(1, Numeric({.Id = 9}))));
    // A second formset of the driver that published the one before.
    PublishForms(FormSet(THIRD_FORM_SET, Form(1, Numeric({.Id = 9}))), {u"Title", u"Help"},
                 Machine.Handles.InstallPath(host::Path::Pci(1)));
    Build();
    // Copies of the records are used, so the evaluation after the removal does not depend on what
    // becomes of the page's own list.
    const ControlRecord byDevice = Page(1).Controls[0];
    const auto ambiguous = EvaluateExpression(byDevice, byDevice.Condition);
    EXPECT_EQ(ambiguous.Status(), EFI_SUCCESS);
    // The fallback is YES, which is not undefined, so a failed evaluation cannot pass here.
    EXPECT_TRUE(ambiguous.value_or(YES).IsUndefined());

    const ControlRecord onRemovedPage = Page(1).Controls[1];
    EXPECT_EQ(EvaluateExpression(onRemovedPage, onRemovedPage.Condition).value_or(NO), YES);
    Remove(first);
    // Carries the removal into the database, which the lookup below relies on.
    EXPECT_EQ(ProcessPackageNotifications(), EFI_SUCCESS);
    EXPECT_EQ(EvaluateExpression(onRemovedPage, onRemovedPage.Condition).Status(), EFI_NOT_FOUND);
}

TEST_F(Expressions, HidingWinsOverGrayingOutAndAnAccessRuleOverBoth) {
    // No varstore is given, as visibility is all that counts here.
    const auto line = [](UINT16 id) { return Checkbox({.Id = id}); };
    Publish(
        FormSet(FORM_SET,
                Form(1, SuppressIf(TRUE_OP, GrayOutIf(TRUE_OP, line(1))),
                     GrayOutIf(TRUE_OP, SuppressIf(TRUE_OP, line(2)), SuppressIf(FALSE_OP, line(3))),
                     SuppressIf(FALSE_OP, SuppressIf(TRUE_OP, line(4)), line(5)), SuppressIf(Op(IfrOp::And), line(6))),
                Scope(Op(IfrOp::DisableIf), TRUE_OP, Form(2, line(7))), Form(3, line(8))));
    Build();
    std::vector<ConditionResult> results;
    for (UINT16 id = 1; id <= 8; ++id) {
        results.push_back(GetControlCondition(QuestionRecord(id)));
    }
    EXPECT_EQ(results, (std::vector{COND_SUPPRESSED, COND_SUPPRESSED, COND_GRAYED_OUT, COND_SUPPRESSED, COND_VISIBLE,
                                    COND_VISIBLE, COND_SUPPRESSED, COND_VISIBLE}));

    // The access rule is a number of two bits that starts at bit 1 of Flags, so rule 3 sets 0x06.
    // The record is a copy, which leaves the database as it was for the next call. Question 1 is
    // suppressed by its own conditions, so a different result comes from the rule.
    const auto withRule = [&](UINT32 rule) {
        ControlRecord control = QuestionRecord(1);
        control.Flags |= rule << 1;
        return GetControlCondition(control);
    };
    EXPECT_EQ(withRule(3), COND_VISIBLE);
    // Rule 3 gave COND_VISIBLE a line above, before the level changed. At user level the rules 1,
    // 2 and 3 show, gray out and hide.
    gSystemAccessLevel = SYSTEM_ACCESS_USER;
    EXPECT_EQ((std::vector{withRule(1), withRule(2), withRule(3)}),
              (std::vector{COND_VISIBLE, COND_GRAYED_OUT, COND_SUPPRESSED}));
    // The filter is asked last and its answer stands: rule 1 by itself has just given
    // COND_VISIBLE.
    SetConditionFilter([](ConditionResult, const ControlRecord&) { return COND_SUPPRESSED; });
    EXPECT_EQ(withRule(1), COND_SUPPRESSED);
}

// A condition may set a value as it is worked out; an access rule takes its result, not that effect, away.
TEST_F(Expressions, AConditionSetsItsValueAlsoWhereAnAccessRuleDecides) {
    // Set leaves the 5 on the stack after storing it at offset 1, so the comparison with 5 is true
    // and the condition would hide the question.
    const Code setsAndHolds =
        Join(Number(5), Op(IfrOp::Set, UINT16{1}, UINT16{1}, IfrType::Uint8), Number(5), Op(IfrOp::Equal));
    Store(u"Values", {0, 0});
    Publish(FormSet(FORM_SET, EfiVarStore(1, STORE, "Values", 2),
                    Form(1, SuppressIf(setsAndHolds, Numeric({.Id = 1, .Store = 1})))));
    Build();
    ControlRecord control = QuestionRecord(1);
    // Rule 1, which shows the question in spite of its condition.
    control.Flags |= 1 << 1;
    EXPECT_EQ(GetControlCondition(control), COND_VISIBLE);
    // Byte 1 has the 5 from the condition, so it was evaluated although its result was not used.
    // Byte 0, the question itself, is still 0.
    EXPECT_EQ(CachedValue(1), (Code{0, 5}));
}

TEST_F(Expressions, ChecksSeeTheirOwnerAndOtherQuestionsAndShowTheirMessage) {
    // This is the question that the check is nested in, here question 2. The reference to question
    // 1 has to get past the rule and the reset button, which share that id and come first in the
    // form.
    const Code aboveLimit = Scope(Op(IfrOp::This), Op(IfrOp::QuestionRef1, UINT16{1}), Op(IfrOp::GreaterThan));
    const Code tooShort = Scope(Op(IfrOp::This), Op(IfrOp::Length), Number(2), Op(IfrOp::LessThan));
    // Questions 1 and 2 both start at 5, and 5 > 5 is false. Question 3 starts as "ab", whose
    // length of 2 is not below 2. So neither check complains at first.
    Store(u"Values", {5, 5, 'a', 0, 'b', 0});
    // The rule and the reset button have the id of question 1.
    Publish(FormSet(FORM_SET, EfiVarStore(1, STORE, "Values", 6),
                    Form(1, Scope(Do(IfrOp::Rule, 1), TRUE_OP), Op(IfrOp::ResetButton, UINT32{0}, UINT16{1}),
                         Numeric({.Id = 1, .Store = 1}),
                         Scope(Numeric({.Id = 2, .Store = 1, .Offset = 1}),
                               Scope(Op(IfrOp::InconsistentIf, UINT16{3}), aboveLimit))),
                    Form(2, Scope(StringQuestion({.Id = 3, .Store = 1, .Offset = 2}, 0, 2),
                                  Scope(Op(IfrOp::NoSubmitIf, UINT16{4}), tooShort)))),
            {u"", u"", u"Too high", u"Too short"});
    Build();
    EXPECT_FALSE(CheckInconsistentIf(Page(1)));
    EXPECT_FALSE(CheckNoSubmitIf());

    // Now 6 > 5 holds, and the text shrinks to "a" with a length of 1.
    Set(2, 6);
    Set(3, 'a');
    // This check covers the page it is given, so page 2 has nothing to report. The submit check
    // takes no page and finds the fault of question 3 there.
    EXPECT_FALSE(CheckInconsistentIf(Page(2)));
    EXPECT_TRUE(CheckInconsistentIf(Page(1)));
    EXPECT_TRUE(CheckNoSubmitIf());
    EXPECT_EQ(Boxes, (std::vector<String>{u"Inconsistency error: Too high", u"Submit error: Too short"}));
}

TEST_F(Expressions, AMappedQuestionReadsAndWritesThroughItsExpressions) {
    // Twice the byte at offset 1: 21 gives 42.
    const Code read = Scope(Op(IfrOp::Get, UINT16{1}, UINT16{1}, IfrType::Uint8), Number(2), Op(IfrOp::Multiply));
    // Passes the question's value on to offset 2.
    const Code write = Scope(Op(IfrOp::This), Op(IfrOp::Set, UINT16{1}, UINT16{2}, IfrType::Uint8));
    Store(u"Values", {0, 21, 0});
    Publish(FormSet(FORM_SET, EfiVarStore(1, STORE, "Values", 3),
                    Scope(Op(IfrOp::FormMap, UINT16{1}, UINT16{0}, EFI_HII_STANDARD_FORM_GUID),
                          Scope(Numeric({.Id = 1, .Store = 1}), Op(IfrOp::Read), read, Op(IfrOp::Write), write))));
    Build();
    // Called for its effect, not its result: it works out the read expression, puts 42 into the
    // question at offset 0 and runs the write expression, which puts 42 at offset 2.
    GetControlCondition(QuestionRecord(1));
    EXPECT_EQ(CachedValue(1), (Code{42, 21, 42}));

    // A second pass computes the same 42. It must not count as a change, or looking at the page
    // would be enough to mark the values as changed.
    gValuesChanged = false;
    GetControlCondition(QuestionRecord(1));
    EXPECT_FALSE(gValuesChanged);
}

} // namespace
