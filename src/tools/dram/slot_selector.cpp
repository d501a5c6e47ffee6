#include "tools/dram/slot_selector.h"

#include "graphics/panel_painters.h"

namespace {

constexpr UINTN MAX_NAME_LENGTH = 24;
constexpr UINT8 INNER_SHADOW[] = {255, 150, 50, 10};
constexpr UINT8 OUTER_SHADOW[] = {180, 80, 30, 10};

// From the button's lower left corner.
constexpr Point LIST_OFFSET{4, 2};
constexpr int LIST_PADDING = 2;
// Opaque, like the editor's panel: the labels under the list would show through.
constexpr UINT8 LIST_ALPHA = 255;
constexpr Color LIST_SELECTED_TEXT = 0xFAFAFA;

} // namespace

DramSlotSelector::DramSlotSelector(DramTimingData& data, const DramTimingLayout& layout) : Data{data}, Layout{layout} {
    const Point offset{(Layout.LeftWidth - Layout.SlotButton.Width) / 2, Layout.SlotButtonY};
    SlotButton.SetPosition(Layout.Panel.Origin() + offset);
    SlotButton.SetPalette({.Text = Layout.Colors.SlotText, .TextFocus = Layout.Colors.SlotHoverText});
    SlotButton.SetFont(Layout.SlotFont);
    NameSelectedSlot();
}

void DramSlotSelector::NameSelectedSlot() {
    NamedSlot = Data.SelectedSlot;
    SlotButton.SetText(StringView{Data.Selected().Name}.substr(0, MAX_NAME_LENGTH));
}

EFI_STATUS DramSlotSelector::BuildFaces(ConstSurface panel) {
    TRY(SlotButton.AllocateFaces(Layout.SlotButton, 2));
    for (const ButtonFace face : {ButtonFace::Normal, ButtonFace::Focus}) {
        const auto& colors = face == ButtonFace::Normal ? Layout.Colors.SlotFace : Layout.Colors.SlotHoverFace;
        SlotButton.Face(face).Copy(panel, Layout.Panel.Origin() - Bounds().Origin());
        TRY(PaintGlowPanel(SlotButton.Face(face), {.Flags = GLOW_PANEL_FILL | GLOW_PANEL_SHADOW,
                                                   .ShadowInAlphas = INNER_SHADOW,
                                                   .ShadowOutAlphas = OUTER_SHADOW,
                                                   .Outline = colors.Outline,
                                                   .FirstShadow = colors.FirstShadow,
                                                   .Fill = colors.Fill}));
    }
    return EFI_SUCCESS;
}

EFI_STATUS DramSlotSelector::Draw(bool focused) {
    SlotButton.SetState(BUTTON_HOVER, focused && !IsOpen());
    SlotButton.SetState(BUTTON_DISABLED, IsOpen());
    if (IsOpen()) {
        TRY(List->Draw());
    }
    return SlotButton.Draw();
}

EFI_STATUS DramSlotSelector::OpenList() {
    std::vector<String> names;
    names.reserve(Data.Slots.size());
    for (const DramSlotView& slot : Data.Slots) {
        names.push_back(slot.Name);
    }
    const int rows = static_cast<int>(names.size());
    const Size row = Layout.ListItem;
    List = TRY(TryMake<ListBox>(ListBoxSettings{.Row = row,
                                                .Offset = {LIST_PADDING, LIST_PADDING},
                                                .TextY = (row.Height - Layout.Font.Height) / 2,
                                                .VisibleRows = rows}));
    List->SetArea(Rect::At(Point{Bounds().X, Bounds().Bottom()} + LIST_OFFSET,
                           {row.Width + 2 * LIST_PADDING, row.Height * rows + 2 * LIST_PADDING}));
    List->Style = PANEL_BUTTON_BLEND;
    List->FaceAlpha = LIST_ALPHA;
    List->ListFlags = LIST_TEXT_CENTER | LIST_RAISE_LAYERS;
    const DramColors& colors = Layout.Colors;
    List->SetColors({FaceColors::Plain(colors.ListFace, colors.ListText)});
    List->SetFaces(1);
    List->SetItemFont(Layout.Font, Layout.Font);
    List->SetItems(std::move(names));
    List->SetHighlight(
        colors.ListText, LIST_SELECTED_TEXT,
        Shape{.Style = SHAPE_GRADIENT_B | SHAPE_WHOLE_AREA, .Fill = colors.ListBarTop, .End = colors.ListBarBottom});
    List->Select(Data.SelectedSlot);
    List->SetCallback([this](int) { SlotChosen = true; });
    return EFI_SUCCESS;
}

EFI_STATUS DramSlotSelector::HandleListAction(ActionRecord& action) {
    SlotChosen = false;
    const EFI_STATUS status = List->HandleAction(action);
    if (status == CLOSE_LOOP) {
        Data.SelectedSlot = NamedSlot;
        List.reset();
        return EFI_SUCCESS;
    }
    Data.SelectedSlot = List->Selected();
    if (SlotChosen) {
        NameSelectedSlot();
        List.reset();
    }
    return status;
}
