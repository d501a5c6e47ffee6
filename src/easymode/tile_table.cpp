#include "easymode/tile_table.h"

#include "easymode/tiles/boot_priority_tile.h"
#include "easymode/tiles/cpu_quick_oc_tile.h"
#include "easymode/tiles/date_time_tile.h"
#include "easymode/tiles/dram_info_tile.h"
#include "easymode/tiles/fan_status_tile.h"
#include "easymode/tiles/hw_monitor_tile.h"
#include "easymode/tiles/key_tiles.h"
#include "easymode/tiles/language_tile.h"
#include "easymode/tiles/storage_tile.h"
#include "easymode/tiles/system_info_tile.h"
#include "easymode/tiles/tools_tile.h"

namespace {

template <std::derived_from<EasyTile> Tile>
Result<std::unique_ptr<EasyTile>> Create(Rect area) {
    return std::unique_ptr<EasyTile>{TRY(TryMake<Tile>(area))};
}

struct TileFactory {
    EasyTileIndex Index;
    Result<std::unique_ptr<EasyTile>> (*Create)(Rect area);
};

constexpr TileFactory EasyTileFactoryTable[] = {
    {EASY_TILE_SYSTEM_INFO, Create<SystemInfoTile>},
    {EASY_TILE_DATE_TIME, Create<DateTimeTile>},
    {EASY_TILE_HW_MONITOR, Create<HwMonitorTile>},
    {EASY_TILE_DRAM_INFO, Create<DramInfoTile>},
    {EASY_TILE_CPU_QUICK_OC, Create<CpuQuickOcTile>},
    {EASY_TILE_BOOT_PRIORITY, Create<BootPriorityTile>},
    {EASY_TILE_STORAGE, Create<StorageTile>},
    {EASY_TILE_FAN_STATUS, Create<FanStatusTile>},
    {EASY_TILE_TOOLS, Create<ToolsTile>},
    {EASY_TILE_HELP_KEY, Create<HelpKeyTile>},
    {EASY_TILE_LOAD_DEFAULT_KEY, Create<LoadDefaultKeyTile>},
    {EASY_TILE_SAVE_EXIT_KEY, Create<SaveExitKeyTile>},
    {EASY_TILE_DISCARD_KEY, Create<DiscardKeyTile>},
    {EASY_TILE_LANGUAGE, Create<LanguageTile>},
    {EASY_TILE_ADVANCED_MODE, Create<AdvancedModeTile>},
};

} // namespace

Result<EasyTiles> CreateTiles(const TileRectTable& places, DashboardFeatures features) {
    EasyTiles tiles;
    for (const TileFactory& factory : EasyTileFactoryTable) {
        if (factory.Index != EASY_TILE_CPU_QUICK_OC || features.CpuQuickOc) {
            tiles[factory.Index] = TRY(factory.Create(places[factory.Index]));
        }
    }
    return tiles;
}
