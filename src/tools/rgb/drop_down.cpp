#include "tools/rgb/drop_down.h"

#include "core/hii_strings.h"
#include "graphics/text_bitmap.h"
#include "graphics/text_metrics.h"

namespace {

constexpr FaceColors LIST_COLORS{.Outline = 0x568387, .Inner = 0x7FC2C6, .Fill = 0xEAEAEA, .End = 0xFAFAFA};
constexpr Color ROW_TEXT = 0x212121;
constexpr Color SELECTED_ROW_TEXT = 0xFFFFFF;
constexpr Color SELECTED_ROW = 0xA0A0A0;
constexpr int ROW_TEXT_MARGIN = 10;

ListBoxSettings SettingsFor(const RgbLayout& layout, int width, UINTN rows) {
    return {
        .Row = {width - 2 * layout.ListMargin, layout.ListRowHeight},
        .Offset = {layout.ListMargin, layout.ListMargin},
        .TextMargin = ROW_TEXT_MARGIN,
        .TextY = (layout.ListRowHeight - layout.Font.Height) / 2 - 1,
        .VisibleRows = static_cast<int>(rows),
    };
}

} // namespace

void RgbChoiceButton::SetUp(Point position, std::initializer_list<Artwork> faces, FontSize font) {
    CaptionFont = font;
    SetPosition(position);
    SetFaces(faces);
    SetFont(font);
    SetTextFormat({BUTTON_TEXT_AT_OFFSET, BUTTON_TEXT_AT_OFFSET, BUTTON_TEXT_AT_OFFSET});
}

void RgbChoiceButton::ShowChoice(EFI_STRING_ID name, int width) {
    const String text = CutWithEllipsis(OwnText(name), CaptionFont, width);
    if (text == Text()) {
        return;
    }
    SetText(text);
    // Every name stands on the same baseline, with or without a descender.
    const TextBitmap ink = RenderText(text, CaptionFont, 0, TextTrace::Off).value_or(TextBitmap{});
    const int baseline = Bounds().Height / 2 + CaptionFont.Height * 3 / 8;
    SetTextOffset({(width - ink.Width()) / 2, baseline - ink.Ascent});
}

RgbChoiceList::RgbChoiceList(const RgbLayout& layout, Point position, int width, std::span<const EFI_STRING_ID> names)
    : RgbChoiceList{layout, Rect::At(position, {width, HeightFor(layout, names.size())}), names} {}

RgbChoiceList::RgbChoiceList(const RgbLayout& layout, Rect area, std::span<const EFI_STRING_ID> names)
    : ListBox{SettingsFor(
          layout, area.Width,
          std::clamp<UINTN>((area.Height - 2 * layout.ListMargin) / layout.ListRowHeight, 1, names.size()))} {
    SetArea(area);
    Style = PANEL_BUTTON_OUTLINE | PANEL_BUTTON_INNER_OUTLINE | PANEL_BUTTON_PLAIN_FACE;
    SetColors({LIST_COLORS, LIST_COLORS, LIST_COLORS});
    SetFaces(1);
    ListFlags = LIST_TEXT_AT_MARGIN | LIST_RAISE_LAYERS;
    SetItemFont(layout.Font, layout.Font);
    SetItems(OWN_STRINGS, names);
    SetHighlight(ROW_TEXT, SELECTED_ROW_TEXT, SELECTED_ROW);
    SetCallback([this](int row) { Chosen = row; });
}

int RgbChoiceList::HeightFor(const RgbLayout& layout, UINTN rows) {
    return 2 * layout.ListMargin + static_cast<int>(rows) * layout.ListRowHeight;
}

EFI_STATUS RgbChoiceList::HandleAction(ActionRecord& action) {
    const EFI_STATUS status = ListBox::HandleAction(action);
    return Chosen ? CLOSE_LOOP : status;
}
