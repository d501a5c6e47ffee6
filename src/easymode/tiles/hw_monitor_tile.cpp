#include "easymode/tiles/hw_monitor_tile.h"

#include "art/easy.h"
#include "easymode/sensors.h"
#include "strings/easy.h"
#include "uefi/format.h"

namespace {

struct Metrics {
    int LabelX;
    int IconX;
    int ValueX;
    FontSize LabelFont;
    FontSize ValueFont;
};

constexpr Metrics STANDARD{.LabelX = 16, .IconX = 155, .ValueX = 195, .LabelFont = {16, 16}, .ValueFont = {16, 16}};
constexpr Metrics WIDE{.LabelX = 26, .IconX = 320, .ValueX = 382, .LabelFont = {26, 26}, .ValueFont = {30, 30}};

constexpr int COLUMN_GAP = 4;

String Degrees(int tenths) {
    return Format(u"%s %s", FormatFixedPoint(tenths, 1), OwnText(STR_DEGREES_CELSIUS));
}

struct SensorRow {
    EFI_STRING_ID Label;
    Artwork Icon;
    String (*Read)();
};

constexpr SensorRow ROWS[] = {
    {STR_CPU_TEMPERATURE, ART_SENSOR_CPU, [] { return Degrees(ReadCpuTemperature()); }},
    {STR_BOARD_TEMPERATURE, ART_SENSOR_BOARD, [] { return Degrees(ReadBoardTemperature()); }},
    {STR_CPU_VOLTAGE, ART_SENSOR_VOLTAGE, [] { return FormatFixedPoint(ReadCpuVoltage(), 3) + u" V"; }},
};
constexpr int ROW_COUNT = std::size(ROWS);

} // namespace

bool HwMonitorTile::SlowTick() {
    Frame.Invalidate();
    return true;
}

void HwMonitorTile::PaintContent(Surface surface) {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    const int height = metrics.LabelFont.LinePitch();
    const int spacing = (surface.Height() - ROW_COUNT * height) / (ROW_COUNT + 1);
    int top = spacing;
    for (const SensorRow& row : ROWS) {
        const auto column = [&](int left, int next) { return Rect{left, top, next - left - COLUMN_GAP, height}; };
        const ImageRecord& icon = CachedImage(row.Icon);
        PaintText(surface, column(metrics.LabelX, metrics.IconX), OwnText(row.Label), metrics.LabelFont,
                  TILE_LABEL_COLOR);
        PaintImage(surface, icon, {metrics.IconX, top + (height - icon.Height()) / 2});
        PaintText(surface, column(metrics.ValueX, surface.Width()), row.Read(), metrics.ValueFont, TILE_TEXT_COLOR);
        top += height + spacing;
    }
}
