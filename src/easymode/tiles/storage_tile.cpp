#include "easymode/tiles/storage_tile.h"

#include "art/tiles.h"
#include "easymode/easy_settings.h"
#include "easymode/tiles/row_bars.h"
#include "graphics/text_metrics.h"
#include "strings/common.h"
#include "strings/tiles.h"

namespace {

struct Metrics {
    UINTN TextLength;
    int FontHeight;
    int SideMargin;
};

constexpr Metrics STANDARD{.TextLength = 30, .FontHeight = 14, .SideMargin = 8};
constexpr Metrics WIDE{.TextLength = 33, .FontHeight = 21, .SideMargin = 20};

constexpr int MAX_PORTS_IN_ONE_COLUMN = 5;
constexpr int EVEN_ROW_TRANSPARENCY = 80;
constexpr int ODD_ROW_TRANSPARENCY = 60;

struct RowColors {
    Color Bar;
    Color Line;
};

constexpr RowColors RESTING_ROWS{0x685A51, 0x463D36};
constexpr RowColors FOCUSED_ROWS{0x000000, 0x685B51};

constexpr UINT8 RAID_OFF = 0;
constexpr UINT8 RAID_ON = 1;

// A short list is written a fifth, a sixth or a seventh larger.
FontSize PortFont(int portCount) {
    int size = ForScreen(STANDARD, WIDE).FontHeight;
    if (portCount < MAX_PORTS_IN_ONE_COLUMN) {
        size += size / (std::max(portCount, 2) + 3);
    }
    return {size, size};
}

void ToggleRaidMode() {
    if (const auto mode = GetStorageRaidMode(); mode && *mode <= RAID_ON) {
        Ignore(SetStorageRaidMode(*mode == RAID_OFF ? RAID_ON : RAID_OFF));
    }
}

} // namespace

StorageTile::StorageTile(Rect area)
    : FramedTile{area, STR_STORAGE_CONFIGURATION, ART_TILE_STORAGE},
      Ports{ListStoragePorts(ForScreen(STANDARD, WIDE).TextLength)}, RaidSwitch{area, STR_RAID_MODE} {}

EFI_STATUS StorageTile::Draw() {
    const UINT8 mode = GetStorageRaidMode().value_or(RAID_OFF);
    const EFI_STRING_ID caption = mode == RAID_OFF ? STR_DISABLED : mode == RAID_ON ? STR_ENABLED : RaidCaption;
    if (std::exchange(RaidCaption, caption) != caption || !Frame.IsDrawn()) {
        TRY(RaidSwitch.Show(caption));
    }
    TRY(FramedTile::Draw());
    return RaidSwitch.Draw();
}

void StorageTile::PaintContent(Surface surface) {
    const int count = static_cast<int>(Ports.size());
    const int columns = count > MAX_PORTS_IN_ONE_COLUMN ? 2 : 1;
    const int rowCount = (count + columns - 1) / columns;
    const FontSize font = PortFont(count);
    const Size space{surface.Width(), RaidSwitch.Bounds().Y - Bounds().Y};
    const RowBars rows{space, ForScreen(STANDARD, WIDE).SideMargin, columns, rowCount, font};
    const RowColors& colors = HasFocus ? FOCUSED_ROWS : RESTING_ROWS;
    int widest = 0;
    for (const StoragePort& port : Ports) {
        widest = std::max(widest, StringPixelWidth(port.Text, font));
    }
    for (int index = 0; index < count; ++index) {
        const bool odd = index % rowCount % 2 != 0;
        TintArea(surface, rows.Bar(index), colors.Bar, odd ? ODD_ROW_TRANSPARENCY : EVEN_ROW_TRANSPARENCY);
        if (odd) {
            PaintDottedEdge(surface, rows.Bar(index), colors.Line);
        }
        PaintText(surface, rows.TextBox(index, widest), Ports[index].Text, font,
                  Ports[index].Detected ? TILE_TEXT_COLOR : TILE_ABSENT_COLOR);
    }
}

EFI_STATUS StorageTile::HandleAction(ActionRecord& action) {
    const EFI_STATUS status = HandleWithButton(RaidSwitch, action);
    if (RaidSwitch.Clicked) {
        ToggleRaidMode();
    }
    return status;
}

bool StorageTile::SetFocus(bool focus) {
    if (!focus) {
        RaidSwitch.SetState(BUTTON_HOVER, false);
    }
    return FramedTile::SetFocus(focus);
}
