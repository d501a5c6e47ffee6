// A tile of the top bar: one button, with a hint in a balloon.
#pragma once

#include "easymode/easy_tile.h"
#include "easymode/tile_painting.h"

class ButtonTile : public EasyTile {
public:
    // With the default faces, for a caption.
    ButtonTile(Rect area, EFI_STRING_ID balloon);
    ButtonTile(Rect area, EFI_STRING_ID balloon, const Artwork& normal, const Artwork& hover);

    EFI_STATUS Draw() override { return KeyButton.Draw(); }
    EFI_STATUS HandleAction(ActionRecord& action) override { return KeyButton.HandleAction(action); }
    bool SetFocus(bool focus) override;

protected:
    void SetCaption(StringView text);

    Button KeyButton;
};
