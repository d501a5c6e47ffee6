#include "widgets/calendar_pane.h"

#include "core/hii_strings.h"
#include "strings/picker.h"
#include "uefi/format.h"
#include "widgets/calendar.h"

namespace {

// The heading, the weekdays and six weeks.
constexpr int ROW_COUNT = 8;
constexpr int ARROW_MARGIN = 4;
// What a cell is wider than its text.
constexpr int CELL_PADDING = 2;
constexpr StringView SEPARATOR = u"/";

constexpr ButtonFormats ARROW_FORMATS{
    .Normal = BUTTON_IMAGE_CENTRE,
    .Focus = BUTTON_IMAGE_CENTRE | SHAPE_STEP_DOWN | SHAPE_INNER_OUTLINE | SHAPE_ROUNDED,
    .Pressed = BUTTON_IMAGE_CENTRE | SHAPE_STEP_DOWN | SHAPE_ROUNDED,
};

} // namespace

CalendarPane::CalendarPane(DateTimeEditor& editor) : PickerPane{editor} {
    if (Editor.IsAlarm()) {
        CellWidth = Metrics.CalendarPadding.Width / 2 + 2 * Font.Width;
    } else {
        // Names of one or two letters would leave the days too close together.
        CellWidth = WidthOf(GetHiiString(OWN_STRINGS, STR_WEDNESDAY, "en-US").value_or(u""));
        for (int weekday = 0; weekday < DAYS_IN_WEEK; ++weekday) {
            CellWidth = std::max(CellWidth, WidthOf(WeekdayName(weekday)));
        }
        ColumnGap = WidthOf(u" ");
    }
    Control::SetDimensions(
        {DAYS_IN_WEEK * (CellWidth + ColumnGap) - ColumnGap + Metrics.CalendarPadding.Width,
         (ROW_COUNT - 1) * Metrics.CalendarRowGap + ROW_COUNT * Font.Height + Metrics.CalendarPadding.Height});

    DressArrow(BackArrow, ButtonGlyph::ArrowLeft, ARROW_FORMATS);
    DressArrow(ForwardArrow, ButtonGlyph::ArrowRight, ARROW_FORMATS);
    BackArrow.SetCallback([this](ActionRecord&) { Editor.TurnMonth(-1); });
    ForwardArrow.SetCallback([this](ActionRecord&) { Editor.TurnMonth(1); });
}

CalendarPane::HeadingCells CalendarPane::Heading() const {
    const int yearWidth = WidthOf(Format(u"%d", Editor.ShownYear())) + CELL_PADDING;
    const int separatorWidth = WidthOf(SEPARATOR) + CELL_PADDING;
    const int monthWidth = WidthOf(FormatTwoDigits(Editor.Time().Month)) + CELL_PADDING;
    const Rect year{Bounds().X + (Bounds().Width - yearWidth - separatorWidth - monthWidth) / 2,
                    Bounds().Y + Metrics.CalendarPadding.Height / 4, yearWidth, Font.Height};
    const Rect separator{year.Right(), year.Y, separatorWidth, year.Height};
    return {year, separator, {separator.Right(), year.Y, monthWidth, year.Height}};
}

int CalendarPane::ColumnLeft(int column) const {
    return Bounds().X + Metrics.CalendarPadding.Width / 2 + column * (CellWidth + ColumnGap);
}

Rect CalendarPane::DayCell(int day) const {
    if (day == EVERY_DAY) {
        return {ColumnLeft(0), Bounds().Y + Font.Height, WidthOf(OwnText(STR_EVERY_DAY)) + CELL_PADDING, Font.Height};
    }
    EFI_TIME first = Editor.Time();
    first.Day = 1;
    const int place = (Editor.IsAlarm() ? 0 : DayOfWeek(first)) + day - 1;
    const int gridTop = 2 * (Metrics.CalendarPadding.Height / 4 + Font.Height) + Metrics.CalendarRowGap;
    const Rect column{ColumnLeft(place % DAYS_IN_WEEK),
                      Bounds().Y + gridTop + place / DAYS_IN_WEEK * (Metrics.CalendarRowGap + Font.Height), CellWidth,
                      Font.Height};
    return column.Centered({WidthOf(u"01") + CELL_PADDING, Font.Height});
}

std::optional<PickerPane::Target> CalendarPane::TargetAt(Point point) const {
    for (int day = FirstDay(); day <= Editor.DaysShown(); ++day) {
        if (DayCell(day).Contains(point)) {
            return Target{TimeField::Day, day};
        }
    }
    if (!Editor.IsAlarm() && Heading().Year.Contains(point)) {
        return Target{TimeField::Year};
    }
    if (!Editor.IsAlarm() && Heading().Month.Contains(point)) {
        return Target{TimeField::Month};
    }
    return std::nullopt;
}

EFI_STATUS CalendarPane::Draw() {
    TRY(DrawWell(Bounds()));
    if (!Editor.IsAlarm()) {
        TRY(DrawArrows());
        TRY(DrawHeading());
        TRY(DrawWeekdays());
    }
    for (int day = FirstDay(); day <= Editor.DaysShown(); ++day) {
        TRY(DrawCell(DayCell(day), day == EVERY_DAY ? OwnText(STR_EVERY_DAY) : FormatTwoDigits(day), DayColors(day)));
    }
    return EFI_SUCCESS;
}

EFI_STATUS CalendarPane::DrawArrows() {
    const Rect inside = Bounds().Inset(ARROW_MARGIN);
    BackArrow.SetArea(Rect::At(inside.Origin(), Metrics.MonthArrow));
    ForwardArrow.SetArea(Rect::At({inside.Right() - Metrics.MonthArrow.Width, inside.Y}, Metrics.MonthArrow));
    TRY(BackArrow.Draw());
    return ForwardArrow.Draw();
}

EFI_STATUS CalendarPane::DrawHeading() const {
    const HeadingCells cells = Heading();
    TRY(DrawCell(cells.Year, Format(u"%d", Editor.ShownYear()), HeadingColors(TimeField::Year)));
    TRY(DrawCell(cells.Separator, SEPARATOR, {FOCUS_COLOR}));
    return DrawCell(cells.Month, FormatTwoDigits(Editor.Time().Month), HeadingColors(TimeField::Month));
}

EFI_STATUS CalendarPane::DrawWeekdays() const {
    const int top = Bounds().Y + 2 * (Metrics.CalendarPadding.Height / 4) + Font.Height;
    for (int weekday = 0; weekday < DAYS_IN_WEEK; ++weekday) {
        TRY(DrawCell({ColumnLeft(weekday), top, CellWidth, Font.Height}, WeekdayName(weekday), {0xFFFFFF}, TEXT_LEFT));
    }
    return EFI_SUCCESS;
}

PickerPane::TextColors CalendarPane::HeadingColors(TimeField field) const {
    if (Editor.Focus() == field) {
        return {0x000000, FOCUS_COLOR};
    }
    return {Hovered == Target{field} ? HOVER_COLOR : FOCUS_COLOR};
}

PickerPane::TextColors CalendarPane::DayColors(int day) const {
    if (day == Editor.Time().Day) {
        return Editor.Focus() == TimeField::Day ? TextColors{0x000000, FOCUS_COLOR} : TextColors{0x053B45, 0xFAFAFA};
    }
    return {Hovered == Target{TimeField::Day, day} ? HOVER_COLOR : 0x808080};
}
