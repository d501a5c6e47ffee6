#include "core/escapes.h"
#include "core/text_width.h"
#include "core/wrap_text.h"
#include "tests/host/support/firmware_test.h"
#include "uefi/text.h"

namespace {

using Text = host::FirmwareTest;

TEST_F(Text, WidthCountsGlyphsOnly) {
    Machine.HiiFont.MissingGlyphs += u'語';
    EXPECT_EQ(GetTextWidth(u"hello"), 95U);
    EXPECT_EQ(GetTextWidth(u"\uFFF1日\uFFF0test"), 114U);
    EXPECT_EQ(GetTextWidth(u"\x1B[1;37;44m\x1B{w1#"), 0U);
    EXPECT_EQ(GetTextWidth(u"語"), 19U);
    EXPECT_EQ(CharsFittingColumns(u"0123456789日", 11), 10U);
    EXPECT_EQ(CharsFittingColumns(u"a\x1B[44mbc", 2), 7U);
    EXPECT_EQ(CharsFittingColumns(u"a\x1B[44mbc", 1), 1U);
}

TEST_F(Text, AControlEscapeIsBoundedWhateverItHolds) {
    const auto escape = ParseControlEscape(u"\x1B{w12;3#rest");
    EXPECT_EQ(escape->Code, u'w');
    EXPECT_EQ(escape->Fields, (std::vector<UINT32>{12, 3}));
    EXPECT_EQ(escape->Length, 8U);

    const String endless = u"\x1B{w" + String(500, u';');
    EXPECT_EQ(ParseControlEscape(endless)->Fields.size(), ControlEscape::MAX_FIELDS);
    EXPECT_EQ(ToUtf8(StripEscapes(u"a" + endless)), "a");
    EXPECT_EQ(ToUtf8(StripEscapes(u"a\x1B{")), "a");
    EXPECT_FALSE(ParseColorEscape(u"\x1B[1;37;0044m"));
}

TEST_F(Text, WrapsAtBlanksAndCarriesItsColour) {
    const std::tuple<StringView, UINTN, std::string_view> cases[] = {
        {u"one two three", 7, "one two|three|"},
        {u"unbreakable", 4, "unbr|eaka|ble|"},
        {u"a\r\nb\rc\n\nd", 9, "a|b|c||d|"},
        {u"日本語", 1, "日|本|語|"},
        {u"", 5, ""},
        {u"\x1B[1;31;40mred text\n\x1B[mplain", 5, "\x1B[1;31;40mred|\x1B[1;31;40mtext|\x1B[mplain|"},
    };
    for (const auto& [text, width, expected] : cases) {
        std::string lines;
        for (const String& line : WrapText(text, width)) {
            lines += ToUtf8(line) + '|';
        }
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(Text, IsRenderedInItsColoursAndNoLargerThanItIs) {
    const auto line = RenderStringToBitmap(u"a 日", 0xFF0000, 0x0000FF);
    ASSERT_EQ(line->Width, 32U);
    ASSERT_EQ(line->Height, 19U);
    EXPECT_EQ(line->Pixels[9 * 32 + 4].Red, 0xFF);
    EXPECT_EQ(line->Pixels[9 * 32 + 12].Blue, 0xFF);
}

} // namespace
