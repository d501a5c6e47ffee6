/*
 * Checks how a numeric row turns typed characters into a stored number and back into text. Range
 * builds the question for a given width, display flag, limits and step; Show stores a starting
 * value, keys edit it, and the tests read both the cached bytes and the drawn text. Typing opens
 * an edit that Enter or an arrow key stores and Esc drops, while plus and minus outside an edit
 * step the value at once. The prompt can carry a prefix that adds decimals, a red threshold or an
 * automatic value.
 */
#include "tests/host/questions/question_fixture.h"
#include "uefi/text.h"
#include "widgets/help_tip.h"

namespace {

using namespace ifr;

constexpr UINT8 SIGNED = 0x00;
constexpr UINT8 UNSIGNED = 0x10;
constexpr UINT8 HEX = 0x20;

class Numerics : public QuestionFixture {
protected:
    template <typename T>
    static Code Range(UINT8 display, T minimum, T maximum, T step = 1, const Question& question = QUESTION) {
        // T sets the width both in the flags and for the three limits, so the two cannot disagree.
        return Ask(IfrOp::Numeric, question, static_cast<UINT8>(SIZE_BITS<T> | display), minimum, maximum, step);
    }
};

TEST_F(Numerics, WhatIsTypedIsStoredWithinTheRangeAndOnTheStep) {
    // A bare minus steps 5 to 4, but after a backspace has opened an edit it is a sign. 261 and
    // 200 must be limited before they are narrowed: as INT8 they would be 5 and -56, both within
    // the range. An edit left empty stores the minimum.
    const Code tenEitherWay = Range<INT8>(SIGNED, -10, 10);
    // Covers the top half of 64 bits: 2^63 must not turn negative, and 2^64 must stop at the
    // maximum instead of wrapping to 0.
    const Code anyQuad = Range<UINT64>(UNSIGNED, 0, ~0ULL);
    // Steps count from the minimum: with step 4 from -10 the values near 5 are 2 and 6, and 5
    // falls to 2. A step that would leave the range changes nothing, as in 5 - 6, or 5 + 251,
    // which would wrap to 0 in a byte. With two decimals 1.239 is cut to 123, not rounded, and 7
    // means 700. The automatic value stores the default 7 even where step 5 does not reach it.
    const struct {
        Code Question;
        StringView Keys;
        UINT64 Stored;
        std::string Shown;
        String Prompt = u"Prompt";
    } cases[] = {
        {tenEitherWay, u"-", 4, "4"},
        {tenEitherWay, u"20\r", 10, "10"},
        {tenEitherWay, u"261\r", 10, "10"},
        {tenEitherWay, u"200\r", 10, "10"},
        {tenEitherWay, u"\b-7\r", 0xF9, "-7"},
        {tenEitherWay, u"\b-200\r", 0xF6, "-10"},
        {tenEitherWay, u"\b-1-\r", 0xF6, "-10"},
        {tenEitherWay, u"\b+3\r", 3, "3"},
        {tenEitherWay, u"\b\r", 0xF6, "-10"},
        {Range<INT8>(SIGNED, -10, 10, 4), u"5\r", 2, "2"},
        {Range<UINT8>(SIGNED, 0, 255), u"200\r", 200, "200"},
        {Range<UINT8>(HEX, 0, 255), u"1gb\r", 0x1B, "1b"},
        {Range<UINT8>(UNSIGNED, 0, 255, 5), u"12\r", 10, "10"},
        {Range<UINT8>(UNSIGNED, 0, 255, 6), u"-", 5, "5"},
        {Range<UINT8>(UNSIGNED, 0, 255, 251), u"+", 5, "5"},
        {Range<UINT8>(UNSIGNED, 0, 255, 0), u"+", 5, "5"},
        {anyQuad, u"9223372036854775808\r+", (1ULL << 63) + 1, "9223372036854775809"},
        {anyQuad, u"18446744073709551616\r", ~0ULL, "18446744073709551615"},
        {Range<UINT16>(UNSIGNED, 0, 9999), u"1.5\r", 150, "1.50", u"\x1b{f2#Volts"},
        {Range<UINT16>(UNSIGNED, 0, 9999), u"1.239\r", 123, "1.23", u"\x1b{f2#Volts"},
        {Range<UINT16>(UNSIGNED, 0, 9999), u"7\r", 700, "7.00", u"\x1b{f2#Volts"},
        {Range<INT16>(SIGNED, -999, 999), u"\b-.05\r", 0xFFFB, "-0.05", u"\x1b{f2#Volts"},
        {Range<UINT8>(UNSIGNED, 0, 255), u"+", 6, "0.0006", u"\x1b{f4#Volts"},
        {Scope(Range<UINT8>(UNSIGNED, 0, 99), Default(0, 7)), u"auto\r", 7, "Auto", u"\x1b{a1#Ratio"},
        {Scope(Range<UINT8>(UNSIGNED, 0, 99), Default(0, 7)), u"a\r+", 8, "8", u"\x1b{a1#Ratio"},
        {Scope(Range<UINT8>(UNSIGNED, 0, 99, 5), Default(0, 7)), u"auto\r", 7, "Auto", u"\x1b{a1#Ratio"},
        {Range<UINT8>(UNSIGNED, 0, 99, 1, READ_ONLY), u"+9\r", 5, "5"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(ToUtf8(each.Keys));
        Show(each.Question, {5}, {each.Prompt});
        Ignore(Type(each.Keys));
        // Eight bytes are read whatever the width, so a negative INT8 must appear as 0xF9 with
        // zeros above it; a write past the question's own byte would show.
        EXPECT_EQ(CachedNumber(8), each.Stored);
        Row->SetFocus(false);
        // Compares at most 15 characters, so of a 19-digit number just the start counts, and what
        // is drawn after the number is ignored.
        EXPECT_TRUE(ShownValue().starts_with(each.Shown.substr(0, 15))) << ShownValue();
    }
}

TEST_F(Numerics, AValueOutOfRangeShowsAsTheDefaultAndIsLeftAlone) {
    Show(Scope(Range<INT8>(SIGNED, -10, 10), Default(0, 3)), {100});
    // Unlike a one-of row, which replaces a value it has no option for, the number stays 100 in
    // the cache.
    EXPECT_EQ(ShownValue(), "3");
    EXPECT_EQ(CachedNumber(1), 100);
}

TEST_F(Numerics, EscRestoresAndAnArrowStoresWithoutMovingOn) {
    Show(Range<UINT8>(UNSIGNED, 0, 50), {5});
    EXPECT_EQ(Press({u'9', SCAN_ESC}), EFI_SUCCESS);
    EXPECT_EQ(ShownValue(), "5");
    // With no edit left to drop, Esc is not handled, and the same holds for the second arrow key
    // below.
    EXPECT_EQ(Press({SCAN_ESC}), EFI_UNSUPPORTED);
    EXPECT_EQ(Press({u'9', SCAN_DOWN}), EFI_SUCCESS);
    EXPECT_EQ(CachedNumber(1), 9);
    EXPECT_EQ(Press({SCAN_DOWN}), EFI_UNSUPPORTED);

    EXPECT_EQ(DrawHelpTip(), EFI_UNSUPPORTED);
    // 51 is one above the maximum. The 9 stored before it needed no adjusting and so left no tip.
    Ignore(Type(u"51\r"));
    EXPECT_EQ(DrawHelpTip(), EFI_SUCCESS);
    EXPECT_TRUE(Machine.Log.Drew("Invalid input, auto adjusted!"));
}

// Outside an edit they go to the ends of the page: an edit begun there would store the value untouched at the next
// arrow key, and tell its driver of a change.
TEST_F(Numerics, HomeAndEndMoveTheCaretOnlyWhileTheNumberIsEdited) {
    Show(Range<UINT8>(UNSIGNED, 0, 255), {5});
    EXPECT_EQ(Press({SCAN_HOME}), EFI_UNSUPPORTED);
    EXPECT_FALSE(Row->PopupOpen);
    // The 1 replaces the 5, the 2 goes in front of it and the 3 behind, which gives 213.
    EXPECT_EQ(Press({u'1', SCAN_HOME, u'2', SCAN_END, u'3'}), EFI_SUCCESS);
    EXPECT_EQ(Type(u"\r"), EFI_SUCCESS);
    EXPECT_EQ(CachedNumber(1), 213);
}

TEST_F(Numerics, OnlyAValueFromTheThresholdUpIsRed) {
    // Draws the row and looks for a strongly red pixel where the value stands. Pass false to keep
    // the focus, and with it the number still being typed.
    const auto isRed = [&](bool unfocus = true) {
        if (unfocus) {
            Row->SetFocus(false);
        }
        DrawnTexts();
        return std::ranges::any_of(std::views::iota(206, 234), [&](int y) {
            const UINT32* line = &Machine.Display.Pixels()[y * 1024];
            // The mask keeps the top bit of each colour: red must be 128 or more, green and blue
            // below that.
            return std::any_of(line + 490, line + 650, [](UINT32 pixel) { return (pixel & 0x808080) == 0x800000; });
        });
    };
    Show(Range<UINT8>(UNSIGNED, 0, 200), {99}, {u"\x1b{w100#Heat"});
    EXPECT_FALSE(isRed());
    Show(Range<UINT8>(UNSIGNED, 0, 200), {100}, {u"\x1b{w100#Heat"});
    EXPECT_TRUE(isRed());
    Show(Range<INT8>(SIGNED, -10, 10), {5});
    EXPECT_FALSE(isRed());

    // While it is typed, a number past the threshold is red even where Enter will bring it back within the range.
    Show(Range<UINT8>(UNSIGNED, 0, 99), {5}, {u"\x1b{w100#Heat"});
    Ignore(Type(u"150"));
    EXPECT_TRUE(isRed(false));
    Ignore(Type(u"\b\b\b99"));
    EXPECT_FALSE(isRed(false));
}

TEST_F(Numerics, TheDriverLearnsHowTheValueChangedAndMayRefuseIt) {
    Show(Range<UINT8>(UNSIGNED, 0, 50, 1, INTERACTIVE), {5});
    std::vector<int> kinds;
    Driver.OnCallback = [&](const FakeFormDriver::Call& call) {
        if (call.Action == EFI_BROWSER_ACTION_CHANGING) {
            kinds.push_back(call.Type);
        }
        // Refuses 13 and accepts other values, so the last entry must fall back to the 6 before
        // it.
        return *static_cast<UINT8*>(call.Value) == 13 ? EFI_INVALID_PARAMETER : EFI_SUCCESS;
    };
    Ignore(Type(u"++-13\r"));
    // Each plus reports 1, the minus 2 and the typed number 0, on the way 5, 6, 7, 6, 13.
    EXPECT_EQ(kinds, (std::vector{1, 1, 2, 0}));
    EXPECT_EQ(ShownValue(), "6");
}

} // namespace
