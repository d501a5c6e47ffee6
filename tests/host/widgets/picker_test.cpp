#include "art/picker.h"
#include "graphics/image_files.h"
#include "tests/host/widgets/dialog_test.h"
#include "uefi/text.h"
#include "widgets/date_time_picker.h"

namespace {

std::string Show(const EFI_TIME& time) {
    return Narrow(
        Format(u"%d-%02d-%02d %02d:%02d:%02d", time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second));
}

TEST(Calendar, KnowsLeapYearsAndWeekdays) {
    for (const auto [year, month, days] :
         {std::array{2000, 2, 29}, {1900, 2, 28}, {2024, 2, 29}, {2023, 2, 28}, {2023, 4, 30}, {2023, 12, 31}}) {
        EXPECT_EQ(DaysInMonth(year, month), days) << year << '-' << month;
    }
    EXPECT_EQ(DayOfWeek({2000, 1, 1}), 6);
    EXPECT_EQ(DayOfWeek({2024, 2, 29}), 4);
    EXPECT_EQ(DayOfWeek({1900, 3, 1}), 4);
}

TEST(DateTimeEditor, KeysChangeTheFocusedField) {
    using enum TimeField;
    constexpr PickerMode ALARM = PickerMode::Alarm;
    const struct {
        EFI_TIME Start;
        TimeField Field;
        // The arrows are < > ^ v.
        std::string_view Keys;
        std::string_view Picked;
        PickerMode Mode = PickerMode::DateAndTime;
    } cases[] = {
        {{2024, 1, 1}, Day, "<", "2023-12-31 00:00:00"},
        {{2023, 12, 31}, Day, ">", "2024-01-01 00:00:00"},
        {{1900, 1, 1}, Day, "<^", "1900-01-01 00:00:00"},
        {{9999, 12, 31}, Day, ">v", "9999-12-31 00:00:00"},
        {{2023, 2, 15}, Day, "vv^^^^", "2023-02-01 00:00:00"},
        {{2023, 12, 5}, Month, "^", "2023-01-05 00:00:00"},
        {{2023, 7, 5}, Month, "03", "2023-03-05 00:00:00"},
        {{2023, 7, 5}, Month, "00", "2023-07-05 00:00:00"},
        {{2023, 7, 5}, Month, "13", "2023-01-05 00:00:00"},
        {{2023, 1, 31}, Month, "^", "2023-02-28 00:00:00"},
        {{2023, 1, 31}, Month, "^^", "2023-03-31 00:00:00"},
        {{9999, 7, 5}, Year, "^1899", "9999-07-05 00:00:00"},
        {{1900, 7, 5}, Year, "v203", "1900-07-05 00:00:00"},
        {{2024, 2, 29}, Year, "18992031", "2031-02-28 00:00:00"},
        {{2023, 7, 5}, Hour, "v>v>v", "2023-07-05 23:59:59"},
        {{2023, 7, 5}, Hour, "24<59<60", "2023-07-05 02:06:59"},
        {{2023, 2, 1}, Day, "<", "2023-02-00 00:00:00", ALARM},
        {{2023, 2, 1}, Day, "<<", "2023-02-31 00:00:00", ALARM},
    };
    for (const auto& test : cases) {
        DateTimeEditor editor{test.Mode, test.Start};
        editor.SetFocus(test.Field);
        for (const char key : test.Keys) {
            constexpr ActionCode ARROWS[] = {ACTION_LEFT, ACTION_RIGHT, ACTION_UP, ACTION_DOWN};
            const UINTN arrow = std::string_view{"<>^v"}.find(key);
            editor.HandleKey(arrow < std::size(ARROWS) ? ARROWS[arrow] : ACTION_NUMERIC, key);
        }
        EXPECT_EQ(Show(editor.PickedTime()), test.Picked) << Show(test.Start) << ' ' << test.Keys;
    }
}

class PickerTest : public DialogTest {
protected:
    DateTimePicker& Open(EFI_TIME now, PickerMode mode = PickerMode::DateAndTime) {
        EXPECT_EQ(Machine.Clock.SetTime(&now), EFI_SUCCESS);
        Picker = std::make_unique<DateTimePicker>(DialogLook::Advanced, mode);
        Picker->Title = u"System date/time setting";
        Picker->Open();
        EXPECT_EQ(host::DrawAndFlush(*Picker), EFI_SUCCESS);
        return *Picker;
    }

    void Press(const std::vector<host::Key>& keys) {
        for (const host::Key& key : keys) {
            EXPECT_EQ(host::SendKey(*Picker, key), EFI_SUCCESS);
            Ignore(host::DrawAndFlush(*Picker));
        }
    }

    void ClickAt(Point at) {
        Ignore(host::SendPointer(*Picker, at, POINTER_EVENT_CLICK));
        Ignore(host::DrawAndFlush(*Picker));
    }

    void Type(StringView keys) { Press({keys.begin(), keys.end()}); }
    std::string Now() const { return Show(Machine.Clock.Now()); }

    std::unique_ptr<DateTimePicker> Picker;
};

TEST_F(PickerTest, SetsTheClockToADayThatExistsAndStaysOpenWhileTheClockRefuses) {
    StartScreen();
    const std::vector<UINT32> before = ScreenPixels();
    Open({2025, 1, 31, 14, 7, 9});
    SaveScreenshot("picker");
    Type(u"\t02\t\t\t\t\t");
    Machine.Clock.Writes.FailNth(1);
    Press({ENTER});
    EXPECT_TRUE(Picker->IsOpen());
    EXPECT_EQ(Now(), "2025-01-31 14:07:09");

    // The time was not touched, so it has run on meanwhile.
    Ignore(gBS->Stall(3'000'000));
    Press({ENTER});
    EXPECT_FALSE(Picker->IsOpen());
    EXPECT_EQ(Now(), "2025-02-28 14:07:12");
    EXPECT_EQ(ScreenPixels(), before);
}

TEST_F(PickerTest, AnEditedTimeStandsStillUntilItIsApplied) {
    StartScreen(host::WIDE_SCREEN);
    DateTimePicker& picker = Open({2025, 3, 5, 14, 7, 9});
    const auto redrawsInASecond = [&] {
        int redraws = 0;
        for (int tick = 0; tick < 10; ++tick) {
            redraws += Handled(host::SendTick(picker)) ? 1 : 0;
        }
        return redraws;
    };
    EXPECT_EQ(redrawsInASecond(), 1);
    Type(u"\t\t\t08");
    SaveScreenshot("picker");
    EXPECT_EQ(redrawsInASecond(), 0);
    Ignore(gBS->Stall(5'000'000));
    Type(u"\t\t\t\t\t\r");
    EXPECT_EQ(Now(), "2025-03-05 08:07:09");
    EXPECT_EQ(redrawsInASecond(), 1);

    Press({u'\t', SCAN_RIGHT, SCAN_ESC});
    EXPECT_FALSE(picker.IsOpen());
    EXPECT_EQ(Now(), "2025-03-05 08:07:09");
}

TEST_F(PickerTest, EnterPressesTheCloseButtonWhileThePointerLightsIt) {
    StartScreen();
    DateTimePicker& picker = Open({2025, 3, 5, 14, 7, 9});
    Type(u"\t\t\t08");
    Ignore(host::SendPointer(picker, {picker.Bounds().Right() - 12, picker.Bounds().Y + 10}));
    Press({ENTER});
    EXPECT_FALSE(picker.IsOpen());
    EXPECT_EQ(Now(), "2025-03-05 14:07:09");
}

TEST_F(PickerTest, WorksByThePointerAlone) {
    StartScreen();
    const Rect window = Open({2025, 3, 5, 14, 7, 9}).Bounds();
    const Point corner = window.Origin() + Point{32, 70};
    // Back to February, whose second Wednesday lies where that of March does.
    ClickAt(corner + Point{12, 12});
    ClickAt(corner + Point{125, 48 + 2 * 22 + 9});
    const Point spinnerUp{window.Right() - 45, corner.Y + 164};
    ClickAt(spinnerUp);
    ClickAt(spinnerUp);
    ClickAt({window.Right() - 280, window.Bottom() - 40});
    EXPECT_FALSE(Picker->IsOpen());
    EXPECT_EQ(Now(), "2025-02-12 16:07:09");
}

TEST_F(PickerTest, AnAlarmHasNeitherMonthNorYearNorApply) {
    StartScreen();
    std::string picked;
    Open({2025, 3, 1, 14, 7, 9}, PickerMode::Alarm).SetCallback([&](const EFI_TIME& time) {
        picked = Show(time);
        return EFI_SUCCESS;
    });
    // Once round: hour, minute, second, "Ok", "Cancel", and the days again.
    Type(u"\t07\t05\t00\t\t\t");
    Press({SCAN_LEFT});
    SaveScreenshot("alarm");
    Type(u"\t\t\t\t\r");
    EXPECT_EQ(picked, "2025-03-00 07:05:00");
    EXPECT_EQ(Now(), "2025-03-01 14:07:09");
}

TEST_F(PickerTest, WithoutRoomForTheClockFaceTheTimeStillShows) {
    StartScreen();
    DateTimePicker& picker = Open({2025, 3, 5, 14, 7, 9});
    const Size extent = CachedImage(ART_CLOCK_FACE).Extent();
    const UINTN face = UINTN{4} * extent.Width * extent.Height;
    Machine.Pool.RefuseSize = [=](UINTN size) { return size == face; };
    Machine.Log.Clear();
    EXPECT_EQ(host::DrawAndFlush(picker), EFI_SUCCESS);
    EXPECT_TRUE(Machine.Log.Drew(":")) << "the digits of the time";
}

TEST_F(PickerTest, OpensOnASoundDateWhenTheClockCannotBeRead) {
    StartScreen();
    Machine.Clock.Reads.FailAlways();
    EXPECT_TRUE(std::ranges::contains(TextsOf(Open({2025, 3, 1})), "2000"));
}

} // namespace
