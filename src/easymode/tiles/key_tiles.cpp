#include "easymode/tiles/key_tiles.h"

#include "art/easy.h"
#include "easymode/easy_hot_keys.h"
#include "easymode/easy_mode.h"
#include "strings/easy.h"

HelpKeyTile::HelpKeyTile(Rect area) : ButtonTile{area, STR_HINT_HELP, ART_KEY_HELP, ART_KEY_HELP_HOVER} {
    KeyButton.SetCallback([](ActionRecord&) { ShowEasyModeHelp(); });
}

LoadDefaultKeyTile::LoadDefaultKeyTile(Rect area)
    : ButtonTile{area, STR_HINT_LOAD_DEFAULTS, ART_KEY_DEFAULTS, ART_KEY_DEFAULTS_HOVER} {
    KeyButton.SetCallback([](ActionRecord&) { EasyLoadDefaults(); });
}

SaveExitKeyTile::SaveExitKeyTile(Rect area) : ButtonTile{area, STR_HINT_SAVE, ART_KEY_SAVE, ART_KEY_SAVE_HOVER} {
    KeyButton.SetCallback([](ActionRecord&) { EasySaveAndExit(); });
}

DiscardKeyTile::DiscardKeyTile(Rect area) : ButtonTile{area, STR_HINT_DISCARD, ART_KEY_DISCARD, ART_KEY_DISCARD_HOVER} {
    KeyButton.SetCallback([](ActionRecord&) { EasyDiscardChanges(); });
}

AdvancedModeTile::AdvancedModeTile(Rect area) : ButtonTile{area, STR_HINT_ADVANCED_MODE} {
    KeyButton.SetCallback([](ActionRecord&) { ToggleEasyAdvancedMode(); });
    Refresh();
}

void AdvancedModeTile::Refresh() {
    SetCaption(OwnText(STR_ADVANCED_MODE));
}
