#include "core/post_messages.h"
#include "tests/host/support/firmware_test.h"
#include "uefi/format.h"

namespace {

class TextScreen : public host::FirmwareTest {
public:
    TextScreen() {
        ResetPostArea();
        ClearScreenWithAttribute(DEFAULT_TEXT_ATTRIBUTE);
        FlushScreenBuffer();
    }

    // What the flush sent to the console.
    std::string Flush() {
        Console.Transcript.clear();
        MarkScreenDirty();
        FlushScreenBuffer();
        return Console.Transcript;
    }

    static void WriteLines(int count) {
        for (int line = 1; line <= count; ++line) {
            WritePostMessage(Format(u"line %d", line), true);
        }
    }

    host::TextConsole& Console = Machine.Console;
};

TEST_F(TextScreen, AFlushWritesOnlyWhatChanged) {
    EXPECT_EQ(Flush(), "");
    DrawStringAt(30, 5, u"日", 0);
    EXPECT_EQ(Flush(), "日");
    DrawStringAt(30, 5, u"a", 0);
    EXPECT_EQ(Flush(), "a ");
    DrawStringAt(3, 6, u"near", 0);
    EXPECT_EQ(Flush(), "   near");
    EXPECT_EQ(Console.Row(5), std::string(30, ' ') + "a");
    PutCharAt(u'!', 24 * 80 - 1);
    EXPECT_EQ(Flush(), "");
}

TEST_F(TextScreen, RowsComeBackAfterTheConsoleWasCleared) {
    for (int round = 0; round < 2; ++round) {
        ClearScreenWithAttribute(DEFAULT_TEXT_ATTRIBUTE);
        DrawStringAt(0, 2, u"same", 0);
        FlushScreenBuffer();
        EXPECT_EQ(Console.Row(2), "same");
    }
}

TEST_F(TextScreen, RowsLineUpOnAConsoleWiderThanTheGrid) {
    Console.SetModes({{100, 31}});
    DrawStringAt(78, 0, u"abcd", EFI_WHITE);
    Flush();
    EXPECT_EQ(Console.Row(1), "cd");
}

TEST_F(TextScreen, EscapesChangeTheCallersAttribute) {
    DrawStringAt(0, 0, u"\x1B[1;37;44ma\x1B[41mb\x1B[mc\x1B{w1#\uFFF1d", EFI_GREEN);
    Flush();
    EXPECT_EQ(Console.Row(0), "abcd");
    EXPECT_EQ(Console.At(0, 0).Attribute, 0x1F);
    EXPECT_EQ(Console.At(1, 0).Attribute, 0x42);
    EXPECT_EQ(Console.At(2, 0).Attribute, 0x02);
}

TEST_F(TextScreen, TheMenuFrameStandsAtItsColumn) {
    DrawMenuFrame(7, 5, 3);
    Flush();
    const std::string margin(17, ' ');
    EXPECT_EQ(Console.Row(7) + Console.Row(8) + Console.Row(9), margin + "┌───┐" + margin + "│   │" + margin + "└───┘");
}

TEST_F(TextScreen, NothingIsWrittenPastTheBufferOnALargeConsole) {
    Console.SetModes({{240, 56}});
    gScreenColumns = 240;
    gScreenRows = 56;
    DrawStringAt(0, 20, String(6000, u'日'), EFI_WHITE);
    PutCharAt(u'x', 5120);
    WriteLines(30);
    ShiftPostTextDown(18);
    ShiftPostTextDown(500);
    ShrinkScreenBufferWidth(100);
    Flush();
    EXPECT_EQ(Console.Row(22), "");
}

TEST_F(TextScreen, MessagesBreakAtLineEndsAndAtTheRightLimit) {
    WritePostMessage(String(80, u'a') + String(20, u'b'), true);
    WritePostMessage(u"one\r\ntwo\nthree\rT", true);
    WritePostMessage(u"goes ", false);
    WritePostMessage(u"on", false);
    Flush();
    const std::string rows[] = {std::string(80, 'a'), std::string(20, 'b'), "one", "two", "Three", "goes on"};
    for (UINTN row = 0; row < std::size(rows); ++row) {
        EXPECT_EQ(Console.Row(row), rows[row]);
    }
}

TEST_F(TextScreen, MessagesScrollBelowTheLogo) {
    WriteLines(22);
    ShiftPostTextDown(4);
    EXPECT_EQ(Console.Row(4), "line 3");
    EXPECT_EQ(Console.Row(23), "line 22");

    DrawStringAt(0, 3, u"logo", 0);
    WriteLines(30);
    WritePostMessage(u"\x1B[44mlast line\nwords", true);
    EXPECT_EQ(Console.At(8, 23).Attribute, DEFAULT_TEXT_ATTRIBUTE);
    EXPECT_EQ(Console.Row(4), "line 13");
    EXPECT_EQ(Console.Row(21) + Console.Row(22) + Console.Row(23), "line 30last linewords");
    Flush();
    EXPECT_EQ(Console.Row(2) + Console.Row(3), "logo");
}

// On a grid taller than the area, a message of several lines must not run on below the area, where the next scroll
// would leave its last line behind, out of order.
TEST_F(TextScreen, MessagesOfSeveralLinesStayInOrderOnATallGrid) {
    Console.SetModes({{80, 31}});
    gScreenRows = 31;
    WriteLines(24);
    WritePostMessage(u"a\nb", true);
    WritePostMessage(u"c", true);
    Flush();
    EXPECT_EQ(Console.Row(21) + Console.Row(22) + Console.Row(23) + Console.Row(24), "line 24abc");
    EXPECT_EQ(Console.Row(25), "");
}

TEST_F(TextScreen, MessagesKeepTheirRowsOnANarrowerGrid) {
    gScreenColumns = 128;
    WriteLines(3);
    ShrinkScreenBufferWidth(80);
    gScreenColumns = 80;
    Flush();
    EXPECT_EQ(Console.Row(1) + Console.Row(2) + Console.Row(3), "line 2line 3");
}

} // namespace
