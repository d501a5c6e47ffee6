#include "easymode/tiles/setting_switch.h"

#include "easymode/easy_layout.h"

namespace {

struct Metrics {
    Size Extent;
    int BottomMargin;
    FontSize Font;
};

constexpr Metrics STANDARD{.Extent = {300, 32}, .BottomMargin = 3, .Font = {16, 16}};
constexpr Metrics WIDE{.Extent = {460, 50}, .BottomMargin = 10, .Font = {24, 24}};

constexpr int PANEL_MARGIN = 2;

} // namespace

SettingSwitch::SettingSwitch(Rect tile, EFI_STRING_ID label) : Label{label} {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    const int top = tile.Bottom() - metrics.BottomMargin - metrics.Extent.Height;
    SetArea(Rect::At({tile.Centered(metrics.Extent).X, top}, metrics.Extent));
    MarkButtonClicked();
}

EFI_STATUS SettingSwitch::Show(EFI_STRING_ID value, const SwitchColors& colors) {
    const FontSize font = ForScreen(STANDARD, WIDE).Font;
    const Size half{Bounds().Width / 2, Bounds().Height};
    const Rect panel = Rect::At({half.Width, 0}, half).Inset(PANEL_MARGIN);
    TRY(BuildDefaultButtonFaces(*this));
    TRY(PaintPanelIntoButtonFaces(*this, panel, colors.Normal, colors.Hover));
    for (const ButtonFace face : TILE_FACES) {
        PaintText(Face(face), Rect::Of(half).Inset(PANEL_MARGIN), OwnText(Label), font, TILE_LABEL_COLOR, TEXT_CENTER);
    }
    SetButtonCaption(*this, panel, OwnText(value), font);
    return EFI_SUCCESS;
}
