#include "easymode/button_tile.h"

namespace {

constexpr int FACE_TRANSPARENCY = 30;
constexpr int CAPTION_MARGIN = 5;

} // namespace

ButtonTile::ButtonTile(Rect area, EFI_STRING_ID balloon) : EasyTile{area} {
    BalloonText = balloon;
    KeyButton.SetArea(area);
    Ignore(BuildDefaultButtonFaces(KeyButton, FACE_TRANSPARENCY));
}

ButtonTile::ButtonTile(Rect area, EFI_STRING_ID balloon, const Artwork& normal, const Artwork& hover) : EasyTile{area} {
    BalloonText = balloon;
    KeyButton.SetArea(area);
    Ignore(BuildImageButtonFaces(KeyButton, normal, hover));
}

bool ButtonTile::SetFocus(bool focus) {
    SetButtonFocus(KeyButton, focus);
    return EasyTile::SetFocus(focus);
}

void ButtonTile::SetCaption(StringView text) {
    const Rect box = Rect::Of(Bounds().Extent()).Inset(CAPTION_MARGIN);
    SetButtonCaption(KeyButton, box, text, GetEasyModeLayout().BarButtonFont);
}
