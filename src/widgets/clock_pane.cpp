#include "widgets/clock_pane.h"

#include "art/picker.h"
#include "graphics/graphic_screen_context.h"
#include "uefi/format.h"

namespace {

constexpr int DIGITS_INSET = 4;
// On both sides of a colon together.
constexpr int COLON_PADDING = 4;
constexpr Color DIGITS_COLOR = 0xFF0000;

constexpr ButtonFormats SPINNER_FORMATS{
    .Normal = BUTTON_IMAGE_CENTRE | SHAPE_FLOOD | SHAPE_RECT,
    .Focus = BUTTON_IMAGE_CENTRE | SHAPE_STEP_DOWN | SHAPE_INNER_OUTLINE | SHAPE_RECT,
    .Pressed = BUTTON_IMAGE_CENTRE | SHAPE_STEP_DOWN | SHAPE_RECT,
};

// A hand has 60 positions, clockwise from twelve o'clock, and starts a little away from the centre.
constexpr int QUARTER_TURN = 15;
constexpr int HUB_RADIUS = 5;
constexpr int ARROW_LENGTH = 4;
constexpr int ARROW_HALF_WIDTH = 3;
constexpr Color HAND_COLOR = 0x000000;
constexpr Color SECOND_HAND_COLOR = 0x787878;

// Sine and cosine of each position, times a million and truncated toward zero.
constexpr int SINE_UNIT = 1'000'000;
struct HandDirection {
    int Sine;
    int Cosine;
};
constexpr HandDirection gHandDirections[] = {
    {0, 1000000},       {104528, 994521},   {207911, 978147},   {309016, 951056},   {406736, 913545},
    {499999, 866025},   {587785, 809016},   {669130, 743144},   {743144, 669130},   {809016, 587785},
    {866025, 500000},   {913545, 406736},   {951056, 309016},   {978147, 207911},   {994521, 104528},
    {1000000, 0},       {994521, -104528},  {978147, -207911},  {951056, -309016},  {913545, -406736},
    {866025, -499999},  {809016, -587785},  {743144, -669130},  {669130, -743144},  {587785, -809016},
    {499999, -866025},  {406736, -913545},  {309016, -951056},  {207911, -978147},  {104528, -994521},
    {0, -1000000},      {-104528, -994521}, {-207911, -978147}, {-309016, -951056}, {-406736, -913545},
    {-500000, -866025}, {-587785, -809016}, {-669130, -743144}, {-743144, -669130}, {-809016, -587785},
    {-866025, -500000}, {-913545, -406736}, {-951056, -309016}, {-978147, -207911}, {-994521, -104528},
    {-1000000, 0},      {-994521, 104528},  {-978147, 207911},  {-951056, 309016},  {-913545, 406736},
    {-866025, 500000},  {-809016, 587785},  {-743144, 669130},  {-669130, 743144},  {-587785, 809016},
    {-500000, 866025},  {-406736, 913545},  {-309016, 951056},  {-207911, 978147},  {-104528, 994521},
};
static_assert(std::size(gHandDirections) == 4 * QUARTER_TURN);

// The point `distance` along a hand and `aside` to its right.
Point OnHand(Surface dial, int position, int distance, int aside = 0) {
    const auto [sine, cosine] = gHandDirections[position % std::size(gHandDirections)];
    return dial.Bounds().Center() +
           Point{(distance * sine + aside * cosine) / SINE_UNIT, (aside * sine - distance * cosine) / SINE_UNIT};
}

void DrawArrowHand(Surface dial, int position, int length) {
    const Point tip = OnHand(dial, position, length);
    DrawAntiAliasedLine(dial, OnHand(dial, position, HUB_RADIUS), tip, HAND_COLOR);
    for (const int aside : {-ARROW_HALF_WIDTH, ARROW_HALF_WIDTH}) {
        const Point barb = OnHand(dial, position, length - ARROW_LENGTH, aside);
        DrawAntiAliasedLine(dial, barb, tip, HAND_COLOR);
        DrawAntiAliasedLine(dial, barb, OnHand(dial, position, length - ARROW_LENGTH), HAND_COLOR);
    }
}

void DrawSecondHand(Surface dial, int position, int length) {
    const Point from = OnHand(dial, position, HUB_RADIUS);
    const Point to = OnHand(dial, position, length);
    const bool steep = (position + QUARTER_TURN / 2) / QUARTER_TURN % 2 == 0;
    for (const Point shift : {Point{}, steep ? Point{1, 0} : Point{0, 1}}) {
        DrawAntiAliasedLine(dial, from + shift, to + shift, SECOND_HAND_COLOR);
    }
}

} // namespace

ClockPane::ClockPane(DateTimeEditor& editor) : PickerPane{editor} {
    DressArrow(BackArrow, ButtonGlyph::ArrowDown, SPINNER_FORMATS);
    DressArrow(ForwardArrow, ButtonGlyph::ArrowUp, SPINNER_FORMATS);
    BackArrow.SetCallback([this](ActionRecord&) { Editor.Spin(-1); });
    ForwardArrow.SetCallback([this](ActionRecord&) { Editor.Spin(1); });
}

int ClockPane::ColonWidth() const {
    return WidthOf(u":") + COLON_PADDING;
}

Size ClockPane::DigitsSize() const {
    return {3 * WidthOf(u"00") + 2 * (Metrics.DigitsPadding + ColonWidth()),
            CurrentLayout().Font.LinePitch() + 2 * DIGITS_INSET};
}

Rect ClockPane::DigitsBox() const {
    const Size size = DigitsSize();
    return Rect::At({Bounds().X + (Bounds().Width - Metrics.SpinnerWidth - size.Width - 1) / 2,
                     Bounds().Bottom() - size.Height - 1},
                    size);
}

Rect ClockPane::FieldCell(TimeField field) const {
    const Rect box = DigitsBox();
    const int width = WidthOf(u"00");
    const int place = std::to_underlying(field) - std::to_underlying(TimeField::Hour);
    return {box.X + Metrics.DigitsPadding + place * (width + ColonWidth()), box.Y + DIGITS_INSET, width,
            box.Height - 2 * DIGITS_INSET};
}

std::optional<PickerPane::Target> ClockPane::TargetAt(Point point) const {
    for (const TimeField field : {TimeField::Hour, TimeField::Minute, TimeField::Second}) {
        if (FieldCell(field).Contains(point)) {
            return Target{field};
        }
    }
    return std::nullopt;
}

EFI_STATUS ClockPane::Draw() {
    // Without room for the face only the hands are lost: the digits still tell the time.
    Ignore(DrawDial());
    TRY(DrawWell(DigitsBox()));
    TRY(DrawField(TimeField::Hour, Editor.Time().Hour));
    TRY(DrawField(TimeField::Minute, Editor.Time().Minute));
    TRY(DrawField(TimeField::Second, Editor.Time().Second));
    return DrawSpinner();
}

EFI_STATUS ClockPane::DrawDial() const {
    const ImageRecord& face = CachedImage(ART_CLOCK_FACE);
    PixelBuffer dial = TRY(PixelBuffer::CopyOf(face.Pixels));
    const EFI_TIME& time = Editor.Time();
    DrawArrowHand(dial, time.Hour % 12 * 5 + time.Minute / 12, Metrics.HourHand);
    DrawArrowHand(dial, time.Minute, Metrics.MinuteHand);
    DrawSecondHand(dial, time.Second, Metrics.SecondHand);
    const Point position{Bounds().Centered(face.Extent()).X, Bounds().Y};
    AddOneShotLayer(TRY(CreateLayer(position, std::move(dial), BlendModeOf(face))));
    return EFI_SUCCESS;
}

EFI_STATUS ClockPane::DrawField(TimeField field, int value) const {
    const Rect cell = FieldCell(field);
    if (field != TimeField::Second) {
        TRY(DrawCell({cell.Right(), cell.Y, ColonWidth(), cell.Height}, u":", {DIGITS_COLOR}, TEXT_LEFT));
    }
    const TextColors atRest{Hovered == Target{field} ? HOVER_COLOR : DIGITS_COLOR};
    return DrawCell(cell, FormatTwoDigits(value), Editor.Focus() == field ? TextColors{0x083F4D, FOCUS_COLOR} : atRest);
}

EFI_STATUS ClockPane::DrawSpinner() {
    const Rect box = DigitsBox();
    const Size size{Metrics.SpinnerWidth, box.Height / 2};
    ForwardArrow.SetArea(Rect::At({box.Right() + 1, box.Y}, size));
    BackArrow.SetArea(Rect::At({box.Right() + 1, box.Bottom() - size.Height}, size));
    TRY(ForwardArrow.Draw());
    return BackArrow.Draw();
}
