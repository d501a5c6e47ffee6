#include "widgets/icon_grid_popup.h"

#include "core/hii_strings.h"
#include "graphics/image_files.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"
#include "widgets/modal_loop.h"
#include "widgets/overlay_layer.h"

namespace {

constexpr Color CAPTION_COLOR = 0x948975;
constexpr Color HIGHLIGHT_FRAME_COLOR = 0xEBE0CE;

// For one item, two, and so on; the last serves all larger numbers.
constexpr int GRID_COLUMNS[] = {1, 2, 3, 2, 3, 3, 3, 3, 3, 4};

Size GridFor(UINTN itemCount) {
    const int columns = GRID_COLUMNS[std::clamp<UINTN>(itemCount, 1, std::size(GRID_COLUMNS)) - 1];
    return {columns, (static_cast<int>(itemCount) + columns - 1) / columns};
}

// The face is blended by its alpha, so a picture without one is made opaque.
void PaintIcon(Surface face, const ImageRecord& icon) {
    face.ForEachPixelUnder(icon.Pixels, {(face.Width() - icon.Width()) / 2, 0},
                           [&icon](Pixel& pixel, Pixel from) { pixel = icon.HasAlpha ? from : from.WithAlpha(0xFF); });
}

} // namespace

EFI_STATUS RunIconGridPopup(std::span<const ToolItem> items, const IconGridLayout& layout) {
    IconGridPopup popup{items, layout};
    Ignore(RunModalLoop(popup));
    popup.Close();
    return EFI_ABORTED;
}

IconGridPopup::IconGridPopup(std::span<const ToolItem> items, const IconGridLayout& layout)
    : Items{items}, Font{layout.Font}, Grid{GridFor(items.size())} {
    Control::SetDimensions(layout.Extent);
    Style |= PANEL_BUTTON_BLEND;
    FaceAlpha = AlphaOfTransparency(layout.Transparency);
    SetColors(EASY_MODE_PANEL_COLORS);
    SetFaces(1);
}

Result<std::unique_ptr<Button>> IconGridPopup::CreateItemButton(int index) const {
    const ToolItem& item = Items[index];
    const Size cell{Bounds().Width / (Grid.Width + 1), Bounds().Height / (Grid.Height + 1)};
    // The highlight is a sixth wider than the caption, and must keep clear of the next item.
    const String caption = CutWithEllipsis(OwnText(item.CaptionId), Font, cell.Width * 6 / 7);
    const Size icon = CachedImage(item.Icon).Extent();
    const int captionY = icon.Height + Font.Height / 2;
    const Size size{std::max(icon.Width, StringPixelWidth(caption, Font)), captionY + Font.LinePitch()};

    auto button = TRY(TryMake<Button>());
    TRY(button->AllocateFaces(size, 2));
    const auto paint = [&](ButtonFace look, const Artwork& picture, Color color) {
        const TextBitmap text = TRY(RenderText(caption, Font, color));
        const Surface face = button->Face(look);
        PaintIcon(face, CachedImage(picture));
        face.Copy(text.Pixels, {(size.Width - text.Width()) / 2, captionY});
        return EFI_SUCCESS;
    };
    TRY(paint(ButtonFace::Normal, item.Icon, CAPTION_COLOR));
    TRY(paint(ButtonFace::Focus, item.Highlight, HIGHLIGHT_FRAME_COLOR));
    button->OwnLayer().Blend = BLEND_PER_PIXEL;
    button->MarkButtonClicked();
    const Point place = CellOf(index);
    button->SetPosition({(place.X + 1) * cell.Width - size.Width / 2, (place.Y + 1) * cell.Height - size.Height / 2});
    return button;
}

EFI_STATUS IconGridPopup::CreateItemButtons() {
    ItemButtons.clear();
    Rect largest;
    for (int index = 0; index < ItemCount(); ++index) {
        ItemButtons.push_back(TRY(CreateItemButton(index)));
        largest = largest.Union(Rect::Of(ItemButtons.back()->Bounds().Extent()));
    }
    MakeCurrent(CurrentItem);
    HighlightLayer = TRY(CreateOverlayLayer({0, 0, largest.Width * 7 / 6, largest.Height * 11 / 10}));
    ShapePainterInto(HighlightLayer->Pixels, {.Style = SHAPE_RECT, .Outline = HIGHLIGHT_FRAME_COLOR});
    return EFI_SUCCESS;
}

EFI_STATUS IconGridPopup::Draw() {
    TRY(PanelButton::Draw());
    if (!HighlightLayer) {
        TRY(CreateItemButtons());
    }
    HighlightLayer->Visible = false;
    for (const auto& button : ItemButtons) {
        TRY(button->Draw());
        if (button->Is(BUTTON_HOVER)) {
            HighlightLayer->Position = button->Bounds().Centered(HighlightLayer->Pixels.Extent()).Origin();
            HighlightLayer->Visible = true;
        }
    }
    return EFI_SUCCESS;
}

void IconGridPopup::MakeCurrent(int index) {
    CurrentItem = index;
    for (int item = 0; item < std::ssize(ItemButtons); ++item) {
        ItemButtons[item]->SetState(BUTTON_HOVER, item == index);
    }
}

EFI_STATUS IconGridPopup::HandleAction(ActionRecord& action) {
    if (OfferToItems(action)) {
        return EFI_SUCCESS;
    }
    if (action.Code() == ACTION_ABORT) {
        return CLOSE_LOOP;
    }
    return action.IsKey() ? HandleKey(action.Code()) : NOT_HANDLED;
}

bool IconGridPopup::OfferToItems(ActionRecord& action) {
    bool taken = false;
    for (int index = 0; index < std::ssize(ItemButtons); ++index) {
        Button& button = *ItemButtons[index];
        if (!Handled(button.HandleAction(action))) {
            continue;
        }
        taken = true;
        if (button.Clicked || button.Is(BUTTON_HOVER)) {
            MakeCurrent(index);
        }
        if (button.Clicked && Items[index].Launch) {
            // The screen keeps the grid meanwhile, and the tool puts back what it covered when it closes.
            GiveBackPicture();
            Items[index].Launch(Items[index], index);
        }
    }
    return taken;
}

EFI_STATUS IconGridPopup::HandleKey(ActionCode code) {
    Point cell = CellOf(CurrentItem);
    switch (code) {
    case ACTION_LEFT:
        --cell.X;
        break;
    case ACTION_RIGHT:
        ++cell.X;
        break;
    case ACTION_UP:
        --cell.Y;
        break;
    case ACTION_DOWN:
        ++cell.Y;
        break;
    default:
        cell = {};
    }
    const int target = cell.Y * Grid.Width + cell.X;
    if (!Rect::Of(Grid).Contains(cell) || target >= ItemCount() || target == CurrentItem) {
        return NOT_HANDLED;
    }
    MakeCurrent(target);
    return EFI_SUCCESS;
}
