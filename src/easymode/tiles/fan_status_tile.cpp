#include "easymode/tiles/fan_status_tile.h"

#include "art/tiles.h"
#include "easymode/easy_settings.h"
#include "easymode/sensors.h"
#include "graphics/fitted_text.h"
#include "graphics/text_metrics.h"
#include "protocols/fan_info.h"
#include "strings/fan_modes.h"
#include "strings/tiles.h"
#include "uefi/format.h"
#include "uefi/protocol.h"

namespace {

struct Metrics {
    FontSize NameFont;
    FontSize SpeedFont;
    FontSize LabelFont;
    FontSize ModeFont;
    Size ModeButton;
    int ButtonLeft;
    int ButtonBottomMargin;
    // From the corner of the button.
    Rect Icon;
};

constexpr Metrics STANDARD{.NameFont = {16, 16},
                           .SpeedFont = {24, 24},
                           .LabelFont = {16, 16},
                           .ModeFont = {17, 17},
                           .ModeButton = {230, 48},
                           .ButtonLeft = 2,
                           .ButtonBottomMargin = 3,
                           .Icon = {4, 4, 40, 40}};
constexpr Metrics WIDE{.NameFont = {24, 24},
                       .SpeedFont = {38, 38},
                       .LabelFont = {26, 26},
                       .ModeFont = {30, 30},
                       .ModeButton = {438, 80},
                       .ButtonLeft = 3,
                       .ButtonBottomMargin = 5,
                       .Icon = {0, 0, 80, 80}};

// The hardware monitor's channel for each row.
constexpr UINT8 FanChannelTable[] = {0, 2, 3, 5};
constexpr int FAN_COUNT = std::size(FanChannelTable);

constexpr int SEPARATOR_MARGIN = 3;
constexpr int GAP = 4;
constexpr StringView UNIT = u"RPM";
constexpr ButtonPalette MODE_PALETTE{.Text = 0xF5F5F5, .TextFocus = 0xFF9C00};

struct ModeLook {
    EFI_STRING_ID Name;
    // In the order of TILE_FACES.
    Artwork Icons[2];
    int GaugeQuarters;
    UINT8 Next;
};

// By the value of the mode.
constexpr ModeLook MODES[] = {
    {STR_FAN_MODE_CUSTOMIZE, {ART_FAN_STANDARD, ART_FAN_STANDARD_HOVER}, 2, FAN_MODE_PERFORMANCE},
    {STR_FAN_MODE_SILENT, {ART_FAN_SILENT, ART_FAN_SILENT_HOVER}, 1, FAN_MODE_STANDARD},
    {STR_FAN_MODE_STANDARD, {ART_FAN_STANDARD, ART_FAN_STANDARD_HOVER}, 2, FAN_MODE_PERFORMANCE},
    {STR_FAN_MODE_PERFORMANCE, {ART_FAN_PERFORMANCE, ART_FAN_PERFORMANCE_HOVER}, 3, FAN_MODE_FULL_SPEED},
    {STR_FAN_MODE_FULL_SPEED, {ART_FAN_FULL_SPEED, ART_FAN_FULL_SPEED_HOVER}, 4, FAN_MODE_SILENT},
};

UINT8 CpuFanMode() {
    return GetEditedSetupByte(SETUP_CPU_FAN_MODE).value_or(FAN_MODE_NONE);
}

void CycleFanMode() {
    if (const UINT8 mode = CpuFanMode(); mode < std::size(MODES)) {
        Ignore(SetEditedSetupByte(SETUP_CPU_FAN_MODE, MODES[mode].Next));
    }
}

// Empty for a row of which the board says nothing.
std::array<String, FAN_COUNT> FanNames() {
    std::array<String, FAN_COUNT> names;
    const auto* board = FindProtocol<FanInfoProtocol>();
    UINT8 count = 0;
    FanInfoRecord* table = nullptr;
    if (board == nullptr || IsError(board->GetFanTable(&count, &table)) || table == nullptr) {
        return names;
    }
    const auto fans = Buffer<FanInfoRecord>::Adopt(table, count);
    for (UINTN row = 0; row < std::min(fans.size(), names.size()); ++row) {
        const EFI_STRING_ID name = fans[row].UsesAlternateName ? board->AlternateNameId : fans[row].NameId;
        if (name != FAN_NO_NAME) {
            names[row] = HiiText(board->Strings, name);
        }
    }
    return names;
}

// `row` is as high as the font of the speed.
void PaintFanRow(Surface surface, Rect row, StringView name, int speed) {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    const bool turns = speed != 0;
    const Color color = turns ? TILE_TEXT_COLOR : TILE_ABSENT_COLOR;
    const FontSize font = turns ? metrics.SpeedFont : metrics.NameFont;
    const String number = turns ? Format(u"%d", speed) : u"N/A";
    if (turns) {
        PaintText(surface, row, UNIT, metrics.NameFont, color, TEXT_RIGHT);
    }
    row.Width -= StringPixelWidth(UNIT, metrics.NameFont) + metrics.SpeedFont.Width;
    PaintText(surface, row, number, font, color, TEXT_RIGHT);
    row.Width -= StringPixelWidth(number, font) + GAP;
    PaintText(surface, row, name, metrics.NameFont, color);
}

} // namespace

FanStatusTile::FanStatusTile(Rect area) : FramedTile{area, STR_FAN_STATUS, ART_TILE_FAN} {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    DrawSeparator(RowTop(FAN_COUNT) - 2, area.Width - 2 * SEPARATOR_MARGIN);
    const int top = area.Bottom() - metrics.ButtonBottomMargin - metrics.ModeButton.Height;
    ModeButton.SetArea(Rect::At({area.X + metrics.ButtonLeft, top}, metrics.ModeButton));
    ModeButton.SetPalette(MODE_PALETTE);
    ModeButton.MarkButtonClicked();
}

int FanStatusTile::RowTop(int row) const {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    const int listTop = GetEasyModeLayout().ContentTop();
    const int pitch = metrics.SpeedFont.LinePitch();
    const int spare =
        Bounds().Height - listTop - FAN_COUNT * pitch - metrics.LabelFont.LinePitch() - metrics.Icon.Height;
    // Five gaps in the list, and three around the label.
    const int gap = spare / 8;
    return listTop + gap + row * (gap + pitch);
}

EFI_STATUS FanStatusTile::Draw() {
    if (const UINT8 mode = CpuFanMode(); mode != ShownMode) {
        TRY(ShowMode(mode));
        ShownMode = mode;
    }
    TRY(FramedTile::Draw());
    return ModeButton.Draw();
}

void FanStatusTile::PaintContent(Surface surface) {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    const int left = GetEasyModeLayout().TextMargin;
    const int right = surface.Width() - metrics.NameFont.Width / 2 - 1;
    const auto names = FanNames();
    for (int row = 0; row < FAN_COUNT; ++row) {
        PaintFanRow(surface, {left, RowTop(row), right - left, metrics.SpeedFont.Height}, names[row],
                    ReadFanRpm(FanChannelTable[row]));
    }
    const Rect label =
        Rect::FromEdges(GAP, RowTop(FAN_COUNT), surface.Width() - GAP, ModeButton.Bounds().Y - Bounds().Y);
    PaintText(surface, label, OwnText(STR_CPU_FAN_SETTING), metrics.LabelFont, TILE_LABEL_COLOR, TEXT_CENTER);
}

// An unknown mode has no icon and no name, and leaves the gauge empty.
EFI_STATUS FanStatusTile::ShowMode(UINT8 mode) {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    const ModeLook* look = mode < std::size(MODES) ? &MODES[mode] : nullptr;
    const ImageRecord& empty = CachedImage(ART_FAN_GAUGE);
    const ImageRecord& fill = CachedImage(ART_FAN_GAUGE_FILL);
    const Point gauge{metrics.Icon.Right() + GAP, metrics.Icon.Centered(empty.Extent()).Y};

    TRY(BuildDefaultButtonFaces(ModeButton));
    for (const ButtonFace face : TILE_FACES) {
        const Surface surface = ModeButton.Face(face);
        PaintImage(surface, empty, gauge);
        if (look != nullptr) {
            PaintImage(surface.Crop(Rect::At(gauge, {fill.Width() / 4 * look->GaugeQuarters, fill.Height()})), fill,
                       {});
            PaintImage(surface, CachedImage(look->Icons[std::to_underlying(face)]), metrics.Icon.Origin());
        }
    }
    const Rect caption = Rect::FromEdges(gauge.X + empty.Width() + metrics.ModeFont.Width, 0,
                                         metrics.ModeButton.Width - GAP, metrics.ModeButton.Height);
    const String name = look != nullptr ? OwnText(look->Name) : String{};
    SetButtonCaption(ModeButton, caption, name, metrics.ModeFont, TEXT_LEFT);
    // The top of the text stands by the font's height in the middle, and as far down as the icon.
    const FontSize font = FitFont(name, metrics.ModeFont, caption.Width);
    ModeButton.SetTextOffset({caption.X, (metrics.ModeButton.Height - font.Height) / 2 + metrics.Icon.Y});
    return EFI_SUCCESS;
}

EFI_STATUS FanStatusTile::HandleAction(ActionRecord& action) {
    const EFI_STATUS status = HandleWithButton(ModeButton, action);
    if (ModeButton.Clicked) {
        CycleFanMode();
    }
    return status;
}

bool FanStatusTile::SetFocus(bool focus) {
    if (!focus) {
        ModeButton.SetState(BUTTON_HOVER, false);
    }
    return FramedTile::SetFocus(focus);
}

bool FanStatusTile::SlowTick() {
    Frame.Invalidate();
    return true;
}

void FanStatusTile::Refresh() {
    FramedTile::Refresh();
    ShownMode.reset();
}
