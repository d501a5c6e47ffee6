// Which class stands at each place of the dashboard.
#pragma once

#include "easymode/easy_tile.h"

using EasyTiles = std::array<std::unique_ptr<EasyTile>, EASY_TILE_COUNT>;

// A tile that the board has no use for is null.
Result<EasyTiles> CreateTiles(const TileRectTable& places, DashboardFeatures features);
