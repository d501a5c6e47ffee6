#include "easymode/framed_tile.h"

namespace {

constexpr UINT8 FACE_ALPHA = 178;
constexpr Color EDGE = 0x463D36;
constexpr Color FOCUS_EDGE = 0xFF9C00;
constexpr Color SEPARATOR_TOP = 0xBE656565;
constexpr Color SEPARATOR_BOTTOM = 0xFF000000;

} // namespace

FramedTile::FramedTile(Rect area) : EasyTile{area} {
    Frame.SetArea(area);
    Frame.Style |= PANEL_BUTTON_BLEND;
    Frame.FaceAlpha = FACE_ALPHA;
    Frame.BackgroundSource = PanelBackground::BackgroundLayer;
    Frame.SetColors(EASY_MODE_PANEL_COLORS);
    Frame.SetFaces(TILE_FACES.size(), FaceStyle::TwoBands);
    DrawRectOutline(Frame.Face(ButtonFace::Normal), Rect::Of(area.Extent()), EDGE);
    DrawRectOutline(Frame.Face(ButtonFace::Focus), Rect::Of(area.Extent()), FOCUS_EDGE);
}

FramedTile::FramedTile(Rect area, EFI_STRING_ID caption, const Artwork& picture) : FramedTile{area} {
    const EasyModeLayout& layout = GetEasyModeLayout();
    CaptionId = caption;
    Frame.Style |= PANEL_BUTTON_CAPTION;
    Frame.CaptionAlignment = CAPTION_OFFSET_X | CAPTION_OFFSET_Y;
    Frame.SetCaptionOffset(layout.CaptionOffset);
    Frame.SetCaptionFont(layout.CaptionFont);
    BlendImageIntoFrameFaces(picture, layout.TileImagePosition);
}

EFI_STATUS FramedTile::Draw() {
    if (Frame.IsDrawn()) {
        return Frame.Draw();
    }
    if (CaptionId != NO_STRING) {
        Frame.SetCaption(OwnText(CaptionId));
    }
    TRY(Frame.Draw());
    PaintContent(Frame.OwnLayer().Pixels);
    return EFI_SUCCESS;
}

bool FramedTile::SetFocus(bool focus) {
    Frame.SetFocus(focus);
    if (!focus) {
        Frame.SetState(BUTTON_HOVER, false);
    }
    return EasyTile::SetFocus(focus);
}

void FramedTile::BlendImageIntoFrameFaces(const Artwork& picture, Point at) {
    for (const ButtonFace face : TILE_FACES) {
        PaintImage(Frame.Face(face), CachedImage(picture), at);
    }
}

void FramedTile::DrawSeparator(int top, int length) {
    const int left = (Bounds().Width - length) / 2;
    for (const ButtonFace face : TILE_FACES) {
        Frame.Face(face).Crop({left, top, length, 1}).Fill(SEPARATOR_TOP);
        Frame.Face(face).Crop({left, top + 1, length, 1}).Fill(SEPARATOR_BOTTOM);
    }
}

EFI_STATUS FramedTile::HandleWithButton(Button& button, ActionRecord& action) {
    const EFI_STATUS status = Frame.HandleAction(action);
    if (action.IsKey() && action.Code() == ACTION_SELECT) {
        button.SetState(BUTTON_HOVER, true);
    }
    return Handled(button.HandleAction(action)) ? EFI_SUCCESS : status;
}
