// The dashboard that setup runs in place of the advanced pages. A new one is made at every switch to easy mode.
#pragma once

#include "easymode/help_balloon.h"
#include "easymode/tile_table.h"

#include <bitset>

class EasyModePage : public Object {
public:
    static Result<std::unique_ptr<Object>> Create();

    // Is gEasyModePage for as long as it lives. Only Create makes one that is ready.
    EasyModePage();
    // Gives the screen its own background back.
    ~EasyModePage() override;

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

    // The next Draw keeps nothing of the one before.
    void Refresh();
    // For a popup that covers the whole page. Refresh and Draw then paint every tile again.
    void GiveBackTilePictures();
    // Puts the screen right under the help balloon at once.
    void HideBalloon();

    // Null for a tile that the board has no use for.
    EasyTile* TileAt(EasyTileIndex index) const { return Tiles[index].get(); }

private:
    static constexpr int TICKS_PER_REFRESH = 20;

    EFI_STATUS LayBackground();
    auto PresentTiles() const;
    EasyTile* TileWithPopup() const;
    EFI_STATUS DrawAllTiles(bool withBalloon = true);
    bool SetFocusOnTile(UINTN index);
    bool HandlePointer(ActionRecord& action);
    bool HandleKey(ActionRecord& action);
    bool HandleTick();

    DashboardFeatures Features;
    // What the page found in the background layer, when that was another easy page's picture. The advanced pages'
    // picture is painted anew instead: two pictures of the whole screen would be kept for one that shows.
    PixelBuffer SavedBackground;
    bool HasLaidBackground = false;
    HelpBalloon Balloon;
    EasyTiles Tiles;
    // Where the arrow keys start from, also while no tile has the focus.
    UINTN FocusTile = EASY_TILE_SYSTEM_INFO;
    // If a tick has changed any, the next Draw draws only these.
    std::bitset<EASY_TILE_COUNT> TickedTiles;
    int RefreshCountdown = TICKS_PER_REFRESH;
    bool RedrawBackground = true;
    EasyModePage* OuterPage;
};

inline EasyModePage* gEasyModePage = nullptr;

// Draws the whole page anew and flushes it. Safe inside an action; does nothing outside easy mode.
void RefreshEasyPage();
// For a popup that copies the screen under it: the balloon would show through.
void HideEasyHelpBalloon();
