// The base of every tile of the dashboard. A tile is constructed ready, at its place and over the page's background,
// and lives as long as the page. While it sets PopupOpen it gets every action, and only it is drawn.
#pragma once

#include "core/hii_strings.h"
#include "easymode/easy_layout.h"
#include "widgets/control.h"

class EasyTile : public Control {
public:
    explicit EasyTile(Rect area) { SetArea(area); }

    // The page calls this before every action that it hands to the tile, so an unchanged focus must cost nothing and
    // is not refused.
    bool SetFocus(bool focus) override { return StoreFocus(focus); }

    // Every 50 ms, and in its place about once a second. True when the tile has changed and is to be drawn.
    virtual bool Tick() { return false; }
    virtual bool SlowTick() { return Tick(); }

    // The language or the settings may have changed: the next Draw must not keep anything.
    virtual void Refresh() {}
    // While a popup as large as the screen covers the page, which is refreshed when it closes.
    virtual void GiveBackPicture() {}

    // What the page shows in a balloon while the tile has the focus.
    EFI_STRING_ID BalloonText = NO_STRING;
};
