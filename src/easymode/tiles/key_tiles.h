// The buttons of the top bar that do what a function key does.
#pragma once

#include "easymode/button_tile.h"

class HelpKeyTile : public ButtonTile {
public:
    explicit HelpKeyTile(Rect area);
};

class LoadDefaultKeyTile : public ButtonTile {
public:
    explicit LoadDefaultKeyTile(Rect area);
};

class SaveExitKeyTile : public ButtonTile {
public:
    explicit SaveExitKeyTile(Rect area);
};

class DiscardKeyTile : public ButtonTile {
public:
    explicit DiscardKeyTile(Rect area);
};

class AdvancedModeTile final : public ButtonTile {
public:
    explicit AdvancedModeTile(Rect area);

    void Refresh() override;
};
