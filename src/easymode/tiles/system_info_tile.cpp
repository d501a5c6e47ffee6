#include "easymode/tiles/system_info_tile.h"

#include "core/board_info.h"
#include "easymode/board_texts.h"
#include "protocols/board_info.h"
#include "strings/easy.h"
#include "uefi/protocol.h"

namespace {

struct Metrics {
    FontSize CaptionFont;
    int SeparatorWidth;
    FontSize Font;
    int LineGap;
};

constexpr Metrics STANDARD{.CaptionFont = {22, 22}, .SeparatorWidth = 478, .Font = {16, 16}, .LineGap = 12};
constexpr Metrics WIDE{.CaptionFont = {36, 36}, .SeparatorWidth = 874, .Font = {26, 26}, .LineGap = 17};

constexpr Color CAPTION_COLOR = 0xFF9C00;
constexpr EFI_STRING_ID LINES[] = {STR_BOARD_CPU_BRAND, STR_BOARD_PROCESSOR, STR_BOARD_MEMORY};

int SeparatorTop(const Metrics& metrics) {
    return GetEasyModeLayout().CaptionOffset.Y + metrics.CaptionFont.Height + 5;
}

void FetchNames() {
    if (const auto* board = FindProtocol<BoardInfoProtocol>()) {
        SetHiiStringAllLanguages(STR_BOARD_NAME, {board->ModelName, board->VersionText});
    }
    if (const auto brand = CpuBrandString()) {
        SetHiiStringAllLanguages(STR_BOARD_CPU_BRAND, {*brand});
    }
}

} // namespace

SystemInfoTile::SystemInfoTile(Rect area) : FramedTile{area} {
    FetchNames();
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    PanelButtonColors colors = EASY_MODE_PANEL_COLORS;
    for (FaceColors& face : colors) {
        face.Caption = CAPTION_COLOR;
    }
    CaptionId = STR_BOARD_NAME;
    Frame.Style |= PANEL_BUTTON_CAPTION | PANEL_BUTTON_SHADOW;
    Frame.CaptionAlignment = CAPTION_CENTER_X | CAPTION_OFFSET_Y;
    Frame.SetCaptionOffset(GetEasyModeLayout().CaptionOffset);
    Frame.SetCaptionFont(metrics.CaptionFont);
    Frame.SetColors(colors);
    DrawSeparator(SeparatorTop(metrics), metrics.SeparatorWidth);
    // The arrow keys start from this tile, so it is lit before any has the focus.
    Frame.SetState(BUTTON_HOVER, true);
}

void SystemInfoTile::PaintContent(Surface surface) {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    const int margin = GetEasyModeLayout().TextMargin;
    Rect line{margin, SeparatorTop(metrics) + metrics.LineGap, surface.Width() - 2 * margin, metrics.Font.Height};
    for (const EFI_STRING_ID text : LINES) {
        PaintText(surface, line, OwnText(text), metrics.Font, TILE_TEXT_COLOR);
        line.Y += metrics.Font.LinePitch() + metrics.LineGap;
    }
}
