// A tile on a translucent panel that lights up with the focus. A derived class paints what never changes on the two
// faces of the frame, and the rest in PaintContent.
#pragma once

#include "easymode/easy_tile.h"
#include "easymode/tile_painting.h"
#include "widgets/panel_button.h"

class FramedTile : public EasyTile {
public:
    explicit FramedTile(Rect area);
    // With a picture in the corner and a caption beside it, which follows the language.
    FramedTile(Rect area, EFI_STRING_ID caption, const Artwork& picture);

    // Draws the frame and, if that had to be painted anew, its content.
    EFI_STATUS Draw() override;
    // Hands the action to the frame. After Frame.MarkButtonClicked(), Frame.Clicked tells of Enter or a click.
    EFI_STATUS HandleAction(ActionRecord& action) override { return Frame.HandleAction(action); }
    bool SetFocus(bool focus) override;
    void Refresh() override { Frame.Invalidate(); }
    void GiveBackPicture() override { Frame.GiveBackPicture(); }

protected:
    // `surface` is the whole tile, and holds the face and the caption.
    virtual void PaintContent(Surface /*surface*/) {}

    // These two paint on both faces, from the corner of the tile.
    void BlendImageIntoFrameFaces(const Artwork& picture, Point at);
    // An engraved line, two pixels high and centred in the width.
    void DrawSeparator(int top, int length);

    // For a tile with one button, which Enter activates wherever the pointer is.
    EFI_STATUS HandleWithButton(Button& button, ActionRecord& action);

    PanelButton Frame;
    EFI_STRING_ID CaptionId = NO_STRING;
};
