// Text in the block font of tests/samples/fonts.py. At size 16 a letter advances by 8 and is a block from 1 to 7 that
// is 10 high; a blank advances by 4, a full stop by 2 and an East Asian character by 16.
#include "graphics/compositor.h"
#include "graphics/edit_field.h"
#include "graphics/fonts.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"
#include "tests/host/support/graphics_test.h"
#include "tests/host/support/samples.h"

namespace {

constexpr FontSize FONT{16, 16};
constexpr UINT32 INK = 0x00FF00;
constexpr UINT32 RED = 0xC80305;
using Lines = std::vector<String>;

// Gives each test a bare screen with the block fonts loaded, and finds drawn text again by its
// colour. A test therefore picks an ink that nothing else on the screen has.
class TextTest : public host::GraphicsTest {
public:
    void SetUp() override {
        StartBareScreen();
        // Loads a copy, since LoadFonts takes the buffer over and some tests load or damage the
        // container again.
        ASSERT_EQ(LoadFonts(*Buffer<>::CopyOf(Container)), EFI_SUCCESS);
    }

    // Flushes, and gives the smallest rectangle around the pixels of that colour.
    std::array<int, 4> BoxOf(UINT32 color) {
        // Drawings reach the display with the flush, so reading before it would show the state of
        // the previous one.
        ComposeAndFlush();
        Rect box;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 400; ++x) {
                // The box starts empty and grows by one pixel at a time, so a colour that is not
                // found gives an empty box. Only the top left 400 by 200 pixels are searched, and
                // tests must draw there.
                box = Machine.Display.At(x, y) == color ? box.Union({x, y, 1, 1}) : box;
            }
        }
        return {box.X, box.Y, box.Width, box.Height};
    }

    // Called between two drawings, so that the ink of the first is not counted in the box of the
    // second. It only sets a flag; the display changes with the next flush.
    static void Wipe() { gGraphicScreenContext->BackgroundLayer->Visible = true; }

    std::vector<UINT8> Container = ReadSample("font_container/blocks.bin");
};

using Box = std::array<int, 4>;

TEST_F(TextTest, MeasuresByTheFaceOfEachCharacter) {
    // 8 + 4 + 16 + 2 = 30. Below, the two marks and the tab around a letter add nothing to its 8.
    EXPECT_EQ(StringPixelWidth(u"a 語.", FONT), 30);
    EXPECT_EQ(StringPixelWidth(u"a", {32, 32}), 16);
    EXPECT_EQ(StringPixelWidth(u"Ж", FONT), 5);
    EXPECT_EQ(StringPixelWidth(u"\uFFF0\ta\uFFF1", FONT), 8);
    // The letter's 10 rows above the baseline and the 3 that 'g' reaches below it.
    EXPECT_EQ(MeasureText(u"ag", FONT), (Size{16, 13}));
    EXPECT_EQ(FitCharCount(u"abc", FONT, 7), 0U);
    EXPECT_EQ(FitCharCount(u"abc", FONT, 16), 2U);
    // The caret goes to the nearer side of a letter. The middles are at 4, 12 and 20: at 4 it
    // still stands before 'a', at 5 behind it. Positions off either end give the first or last
    // index.
    for (const auto& [x, caret] : {std::pair{-3, 0U}, {4, 0U}, {5, 1U}, {12, 1U}, {21, 3U}, {99, 3U}}) {
        EXPECT_EQ(CaretIndexFromX(u"abc", FONT, x), caret) << x;
    }
    // Six letters and three dots take 48 + 6 = 54 of the 80, so the cut holds back more than the
    // dots need. Where no letter has room, the dots stand alone.
    EXPECT_EQ(CutWithEllipsis(u"abcdefghijklmnopqrst", FONT, 80), u"abcdef...");
    EXPECT_EQ(CutWithEllipsis(u"abcdef", FONT, 20), u"...");
}

TEST_F(TextTest, WrapsAtBlanksOrCutsAndAlwaysAdvances) {
    const std::tuple<StringView, int, Lines> cases[] = {
        {u"abc def", 36, {u"abc", u"def"}},       {u"abcdefg", 32, {u"abc", u"defg"}},
        {u" abcdef", 28, {u" ab", u"cd", u"ef"}}, {u"a 語語語", 44, {u"a 語", u"語語"}},
        {u"a\n\nb\r\n", 99, {u"a", u"", u"b"}},   {u"\r\r", 99, {}},
        {u"abc", 0, {u"a", u"b", u"c"}},          {u"ab", 8, {u"a", u"b"}},
    };
    // A piece cut inside a word stays some pixels short of the width: at 28, "cde" would take 24,
    // yet the cut comes after "cd". A rest that fits exactly is left whole, like "defg" at 32.
    // Each line takes at least one character, even at width 0, or the wrapping would never end.
    for (const auto& [text, width, lines] : cases) {
        EXPECT_EQ(WordWrap(text, FONT, width), lines);
    }
    // One empty line counts like the others, but two in a row end the text, so the second call
    // sees just the "a".
    EXPECT_EQ(CountMultiStringLines(WordWrap(u"a\n\nb", FONT, 99)), 3);
    EXPECT_EQ(CountMultiStringLines(WordWrap(u"a\n\n\nb", FONT, 99)), 1);
    // Starts at the line with index 1 and copies two, with their line ends. A count past the end
    // gives what is left, a start past the end an empty string.
    EXPECT_EQ(CopyTextLines(u"a\nb\nc\nd", 1, 2), u"b\nc\n");
    EXPECT_EQ(CopyTextLines(u"a\nb", 1, 7), u"b");
    EXPECT_EQ(CopyTextLines(u"a\nb", 2, 2), u"");
}

TEST_F(TextTest, BitmapHoldsCoverageAndDropsInkAboveTheFontHeight) {
    const TextBitmap text = *TextToBitmap(u"^g ", FONT, 0x000080, INK);
    // Two letters of 8; the blank at the end adds no width. The height is the ascent of 20 and 3
    // rows below the baseline.
    EXPECT_EQ(text.Extent(), (Size{16, 23}));
    EXPECT_EQ(text.Ascent, 20);
    const ConstSurface pixels = text.Pixels;
    // The font height reaches from row 20 - 16 = 4 down to the baseline, so ink in row 3 is
    // dropped and the background shows. Untouched pixels have a top byte of 0 and full ink has
    // 0xFF there, next to its colour.
    EXPECT_EQ(pixels.At({1, 3})->Value, 0x00000080U);
    EXPECT_EQ(pixels.At({1, 4})->Value, 0xFF00FF00U);
    EXPECT_EQ(pixels.At({14, 22})->Value, 0xFF00FF00U);
    EXPECT_EQ(RenderText(u"", FONT, INK)->Extent(), Size{});
}

TEST_F(TextTest, ALineDrawnAgainIsRenderedOnceForItsTextSizeColourAndFonts) {
    RenderedLines& lines = gGraphicScreenContext->TextLines;
    // The extents are compared first, so that the byte count taken from one bitmap also holds for
    // the other.
    const auto same = [](const TextBitmap& one, const TextBitmap& other) {
        return one.Extent() == other.Extent() && one.Ascent == other.Ascent &&
               std::memcmp(one.Pixels.View().Data(), other.Pixels.View().Data(),
                           one.Width() * one.Height() * sizeof(Pixel)) == 0;
    };
    lines.Begin();
    // Null within a successful result means that the line is not kept yet. The first request just
    // makes it known, which is why nothing is traced here and the same request below gives a
    // bitmap.
    EXPECT_EQ(*lines.Render(u"ab^g", FONT, INK), nullptr) << "a line is kept when it comes again";
    EXPECT_FALSE(Machine.Log.Drew("ab^g"));
    const TextBitmap* first = *lines.Render(u"ab^g", FONT, INK);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(same(*first, *RenderText(u"ab^g", FONT, INK)));
    Machine.Log.Clear();
    lines.Begin();
    // The very same bitmap comes back after a new Begin(), so it was kept and not rendered again.
    EXPECT_EQ(*lines.Render(u"ab^g", FONT, INK), first);
    EXPECT_TRUE(Machine.Log.Drew("ab^g")) << "drawn again, it is traced again";
    Machine.Log.Clear();
    // Tracing belongs to the request and not to the kept line: the bitmap is the same with and
    // without it.
    EXPECT_EQ(*lines.Render(u"ab^g", FONT, INK, TextTrace::Off), first);
    EXPECT_FALSE(Machine.Log.Drew("ab^g"));

    // Each differs from the kept line in one respect: a letter, the length, the size or the
    // colour. All of them must start over with null.
    const std::tuple<StringView, FontSize, UINT32> others[] = {
        {u"ab^h", FONT, INK}, {u"ab^", FONT, INK}, {u"ab^g", {32, 32}, INK}, {u"ab^g", FONT, RED}};
    for (const auto& [text, font, color] : others) {
        EXPECT_EQ(*lines.Render(text, font, color), nullptr);
        const TextBitmap* other = *lines.Render(text, font, color);
        ASSERT_NE(other, nullptr);
        EXPECT_NE(other, first);
        EXPECT_TRUE(same(*other, *RenderText(text, font, color))) << font.Height << " " << color;
    }
    // Fonts loaded anew may differ at the same size.
    ASSERT_EQ(LoadFonts(*Buffer<>::CopyOf(Container)), EFI_SUCCESS);
    EXPECT_EQ(*lines.Render(u"ab^g", FONT, INK), nullptr);
}

TEST_F(TextTest, LinesOfOneDrawingStayWhilePastOnesMakeRoom) {
    RenderedLines& lines = gGraphicScreenContext->TextLines;
    const String wide(600, u'a');
    for (const CHAR16 first : {u'a', u'A'}) {
        // Far more than the cache holds, all in one drawing, which makes the lines of the one before go.
        lines.Begin();
        std::vector<const TextBitmap*> drawing;
        for (CHAR16 last = first; last < first + 20; ++last) {
            // The first request makes the line known and the second gives the pointer. The
            // pointers are read after all 20 lines have been rendered, so a line thrown out within
            // its own drawing would show up in the comparison.
            Ignore(lines.Render(wide + last, FONT, INK));
            drawing.push_back(*lines.Render(wide + last, FONT, INK));
        }
        for (CHAR16 last = first; last < first + 20; ++last) {
            const TextBitmap& kept = *drawing[last - first];
            const TextBitmap fresh = *RenderText(wide + last, FONT, INK);
            ASSERT_EQ(kept.Extent(), fresh.Extent());
            ASSERT_EQ(std::memcmp(kept.Pixels.View().Data(), fresh.Pixels.View().Data(),
                                  fresh.Width() * fresh.Height() * sizeof(Pixel)),
                      0);
        }
    }
}

TEST_F(TextTest, LayersAlignGrowAndClipTheirText) {
    // A line is 22 high with its ink 6 below the top. In an area of 42 the text begins (42 - 22) /
    // 2 = 10 lower, so the ink is at 50 + 10 + 6 = 66, or at 56 with TEXT_TOP. An extent of 0
    // grows to fit: three wrapped lines give 2 * 22 + 10 = 54 rows of ink. A height of 50 holds
    // just two of them, hence 32.
    const std::tuple<Rect, StringView, UINT32, Box> cases[] = {
        {{100, 50, 100, 42}, u"ab", TEXT_LEFT, {101, 66, 14, 10}},
        {{100, 50, 100, 42}, u"ab", TEXT_CENTER | TEXT_TOP, {143, 56, 14, 10}},
        {{100, 50, 100, 42}, u"ab", TEXT_RIGHT | TEXT_BOTTOM, {186, 76, 14, 10}},
        {{100, 50, 0, 0}, u"ab", TEXT_INDENT, {103, 56, 14, 10}},
        {{100, 50, 30, 0}, u"ab cd ef", TEXT_WRAP, {101, 56, 14, 54}},
        {{100, 50, 30, 50}, u"ab cd ef", TEXT_WRAP | TEXT_TOP, {101, 56, 14, 32}},
        {{100, 50, 40, 22}, u"abcdefgh", TEXT_ELLIPSIS, {101, 56, 12, 10}},
        {{-12, -10, 0, 0}, u"abc", TEXT_LEFT, {0, 0, 11, 6}},
    };
    for (const auto& [area, text, flags, box] : cases) {
        Wipe();
        DrawFormattedText(area, text, {FONT, flags, INK});
        EXPECT_EQ(BoxOf(INK), box) << flags;
    }
    // The trace has the text as it was given, not the lines it was wrapped into.
    EXPECT_TRUE(Machine.Log.Drew("ab cd ef"));

    PixelBuffer small = *AllocatePixels({10, 22}, 0);
    ASSERT_EQ(RenderTextBuffer(small, Lines{u"aaaaa"}, {FONT, TEXT_CENTER | TEXT_BLEND, INK}), EFI_SUCCESS);
    // Blending mixes the ink into pixels of 0 and leaves their top byte at 0, unlike the coverage
    // kept in a TextBitmap.
    EXPECT_EQ(small.View().At({0, 10})->Value, INK);
    // This line would be 320,000 pixels wide. Nothing is expected of it but that drawing and
    // flushing get through.
    DrawFormattedText({}, String(20000, u'語'), {FONT});
    ComposeAndFlush();
}

TEST_F(TextTest, OnlyAColourCodeThatFollowsNoTextSelectsAColour) {
    // Three numbers set a colour, while "1;31" alone sets none. After text, a code begins a new
    // segment in the old colour, as for "x" and "y". An empty code in between makes a segment
    // without text, and the code after it counts again. The last case changes just the brightness
    // and keeps the green.
    const std::pair<StringView, std::vector<UINT32>> cases[] = {
        {u"\x1B[1;31mx", {INK}},
        {u"\x1B[1;31;40mx", {0xFFFF10}},
        {u"\x1B[0;31;40mx", {0x980000}},
        {u"\x1B[0;99;40mx", {0}},
        {u"x\x1B[0;31;40my", {INK, INK}},
        {u"\x1B[0;32;40mx\x1B[m\x1B[1;34;40my\x1B{p1#z", {0x009800, 0x1010FF, 0x1010FF}},
        {u"\x1B[0;32;40m\x1B[1;40mx", {0x10FF10}},
    };
    for (const auto& [text, colors] : cases) {
        std::vector<UINT32> found;
        for (const TextSegment& segment : SplitColouredText(text, FONT, INK)) {
            found.push_back(segment.TextColor.Value);
        }
        EXPECT_EQ(found, colors) << testing::PrintToString(String{text});
    }
    // Whole codes and the mark vanish, but an escape character that begins no known code stays in
    // the text.
    EXPECT_EQ(JoinTextSegments(u"a\x1B[mb\uFFF1\x1B!\x1B{w1#c"), u"ab\x1B!c");
    EXPECT_EQ(TrimmedFirstTextSegment(u"\x1B[ma b  \x1B{p9#c"), u"a b");
    EXPECT_EQ(TrimmedFirstTextSegment(u"\x1B[m"), u"");
    // Blanks go only where the colon ends the text, apart from blanks after it, and where
    // something stands before it. "Ratio" has a value behind its colon and is left alone.
    for (const auto& [padded, tight] :
         std::initializer_list<std::pair<StringView, StringView>>{{u"MAC address       :", u"MAC address:"},
                                                                  {u"Gateway :  ", u"Gateway:  "},
                                                                  {u"  Ratio  : 1", u"  Ratio  : 1"},
                                                                  {u"   :", u"   :"},
                                                                  {u"", u""}}) {
        EXPECT_EQ(WithoutPaddingBeforeColon(padded), tight);
    }
}

TEST_F(TextTest, ACodedTextCutWithDotsKeepsARowForEachOfItsLines) {
    DrawFormattedText({100, 50, 40, 0}, u"\x1B[mabcdefgh\nab\r\n", {FONT, TEXT_ELLIPSIS, INK});
    // Two rows 22 apart give 22 + 10 = 32. The width of 14 is the "ab" of the second row; the
    // first is cut to "a..." and takes 12.
    EXPECT_EQ(BoxOf(INK), (Box{101, 59, 14, 32}));
}

TEST_F(TextTest, PromptsAreHighlightedGreyedAndPlacedByPositionCodes) {
    DrawControlText({10, 10, 200, 28}, u"ab", FONT, true);
    // The highlight is 2 pixels wider than the area that was passed.
    EXPECT_EQ(BoxOf(RED), (Box{10, 10, 202, 28}));
    EXPECT_EQ(BoxOf(0xF5F5F5), (Box{13, 19, 14, 10}));
    Wipe();
    // The code p50 puts "b" halfway along the prompt, and the grey highlight begins shortly before
    // it. The huge 999 is limited, since the ink ends at 13 + 146 = 159, inside the area.
    DrawControlText({10, 10, 200, 28}, u"a\x1B{p50#b\x1B{p999#c", FONT, true, true);
    EXPECT_EQ(BoxOf(RED), Box{});
    EXPECT_EQ(BoxOf(0x3C3C3C), (Box{100, 10, 112, 28}));
    EXPECT_EQ(BoxOf(0x646464), (Box{13, 19, 146, 10}));
    Wipe();
    DrawAttributedText({10, 10}, u"\x1B[mab cd\nef", FONT, 0x77);
    EXPECT_EQ(BoxOf(0x989898), (Box{11, 19, 34, 32}));
}

TEST_F(TextTest, EditFieldShowsSelectionAndCaretButNoSecretInTheTrace) {
    EditField field{.Area = {10, 10, 100, 28},
                    .Text = u"abc",
                    .Font = FONT,
                    .Active = true,
                    .CaretIndex = 2,
                    .ShowCaret = true,
                    .Masked = true};
    // The field is filled one pixel inside its area. The text is masked, so neither the screen nor
    // the trace may give "abc" away.
    ASSERT_EQ(DrawEditField(field), EFI_SUCCESS);
    EXPECT_EQ(BoxOf(0xFF3838), (Box{11, 11, 98, 26}));
    EXPECT_EQ(BoxOf(RED), (Box{18, 19, 16, 10}));
    EXPECT_EQ(BoxOf(0x070603), (Box{34, 17, 1, 14}));
    EXPECT_FALSE(Machine.Log.Drew("abc"));

    Wipe();
    field.UseImage = field.Editing = true;
    field.Active = field.Masked = false;
    // An index past the end is taken as the end. The text now sits at the right, its three letters
    // reaching from 88 to 112, and there the caret stands.
    field.CaretIndex = 99;
    ASSERT_EQ(DrawEditField(field), EFI_SUCCESS);
    EXPECT_EQ(BoxOf(0xC8C8C8), (Box{89, 19, 22, 10}));
    EXPECT_EQ(BoxOf(0xFF0000), (Box{112, 17, 1, 14}));
    EXPECT_TRUE(Machine.Log.Drew("abc"));
}

TEST_F(TextTest, ALyingContainerIsRefusedAndTextThenDrawsNothing) {
    // Good fonts are loaded by SetUp(). A refused container does not leave them in place, so
    // widths drop to 0 afterwards.
    for (const int offset : {7, 11, 15, 8}) {
        auto broken = *Buffer<>::CopyOf(Container);
        broken[offset] += 0x70;
        EXPECT_EQ(LoadFonts(std::move(broken)), EFI_UNSUPPORTED) << offset;
        EXPECT_EQ(StringPixelWidth(u"a", FONT), 0);
    }
    EXPECT_EQ(LoadFonts(*Buffer<>::Allocate(8)), EFI_SUCCESS);
    DrawFormattedText({0, 0, 99, 99}, u"a", {FONT, TEXT_LEFT, INK});
    EXPECT_EQ(BoxOf(INK), Box{});
}

TEST_F(TextTest, SurvivesTheFailureOfAnyAllocation) {
    // Fails the first allocation, then the second, and so on, until a round makes fewer than would
    // be needed to fail. The test for 1 lets the first round begin, when nothing has tripped yet.
    for (int failing = 1; failing == 1 || Machine.Pool.Allocations.Tripped(); ++failing) {
        // Copied before the failure is set, so that the copy is not among the allocations counted.
        auto container = *Buffer<>::CopyOf(Container);
        Machine.Pool.Allocations.FailNth(failing);
        Ignore(LoadFonts(std::move(container)));
        DrawControlText({0, 0, 99, 28}, u"a語", FONT, true);
        Ignore(DrawEditField({.Area = {0, 50, 99, 28}, .Text = u"b", .Font = FONT, .UseImage = true}));
        ComposeAndFlush();
    }
    // The last round ran without a failure, so the earlier ones must have left nothing broken: the
    // highlight has its full 99 + 2 pixels.
    EXPECT_EQ(BoxOf(RED)[2], 101);
}

} // namespace
