#include "easymode/tiles/date_time_tile.h"

#include "strings/picker.h"
#include "uefi/format.h"

namespace {

struct Metrics {
    Size ClockBox;
    int SeparatorWidth;
    int SeparatorTop;
    FontSize TimeFont;
    FontSize DateFont;
    // In the tile: where each line starts.
    Point Time;
    Point Date;
};

constexpr Metrics STANDARD{.ClockBox = {200, 120},
                           .SeparatorWidth = 160,
                           .SeparatorTop = 97,
                           .TimeFont = {53, 53},
                           .DateFont = {18, 18},
                           .Time = {50, 23},
                           .Date = {50, 105}};
constexpr Metrics WIDE{.ClockBox = {360, 170},
                       .SeparatorWidth = 288,
                       .SeparatorTop = 140,
                       .TimeFont = {90, 90},
                       .DateFont = {26, 26},
                       .Time = {118, 35},
                       .Date = {115, 153}};

constexpr Color CLOCK_COLOR = 0xFF781E;
constexpr Shape CLOCK_BOX{.Style = SHAPE_ROUNDED | SHAPE_FLOOD, .Radius = 3, .Outline = 0x000000, .Fill = 0x000000};
constexpr BlendMode CLOCK_BOX_BLEND{.UseLayerAlpha = true, .Alpha = 178};

} // namespace

DateTimeTile::DateTimeTile(Rect area) : FramedTile{area} {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    Ignore(PaintClockBox(metrics.ClockBox));
    DrawSeparator(metrics.SeparatorTop, metrics.SeparatorWidth);
    Frame.MarkButtonClicked();
}

EFI_STATUS DateTimeTile::PaintClockBox(Size size) {
    PixelBuffer box = TRY(AllocatePixels(size));
    ShapePainterInto(box, CLOCK_BOX);
    for (const ButtonFace face : TILE_FACES) {
        const Surface surface = Frame.Face(face);
        BlendLayerInto(surface, box, surface.Bounds().Centered(size).Origin(), CLOCK_BOX_BLEND);
    }
    return EFI_SUCCESS;
}

void DateTimeTile::PaintContent(Surface surface) {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    const Rect box = surface.Bounds().Centered(metrics.ClockBox);
    const auto paint = [&](const String& text, Point at, FontSize font) {
        PaintText(surface, Rect::FromEdges(at.X, at.Y, box.Right(), at.Y + font.Height), text, font, CLOCK_COLOR);
    };
    const EFI_TIME now = ReadClock();
    paint(Format(u"%02d:%02d", now.Hour, now.Minute), metrics.Time, metrics.TimeFont);
    paint(Format(u"%s %02d/%02d/%d", WeekdayName(DayOfWeek(now)), now.Month, now.Day, now.Year), metrics.Date,
          metrics.DateFont);
}

EFI_STATUS DateTimeTile::Draw() {
    // The picker may cover a part of the tile, and does not paint its whole window at every drawing.
    return PopupOpen ? Picker.Draw() : FramedTile::Draw();
}

EFI_STATUS DateTimeTile::HandleAction(ActionRecord& action) {
    const EFI_STATUS status = PopupOpen ? Picker.HandleAction(action) : Frame.HandleAction(action);
    if (PopupOpen) {
        Frame.Invalidate();
    } else if (Frame.Clicked) {
        Picker.Title = OwnText(STR_DATE_TIME_PROMPT);
        Picker.Open();
    }
    PopupOpen = Picker.IsOpen();
    return status;
}

bool DateTimeTile::SlowTick() {
    Frame.Invalidate();
    return true;
}
