#include "widgets/picker_pane.h"

#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"
#include "graphics/text_layers.h"
#include "graphics/text_metrics.h"

namespace {

constexpr int FONT_GROWTH = 2;
constexpr int HIGHLIGHT_MARGIN = 1;

constexpr Shape WELL{.Style = SHAPE_FLOOD | SHAPE_RECT, .Outline = 0x3F3F3F, .Inner = 0x969696, .Fill = 0x2A2A2A};
constexpr ButtonPalette ARROW_PALETTE{.Outline = 0x3F3F3F,
                                      .InnerOutline = 0x666565,
                                      .Glyph = 0x9B9B9B,
                                      .FaceDisabled = 0,
                                      .FaceFocus = 0x4A0202,
                                      .FacePressed = 0,
                                      .FaceNormal = 0x2A2A2A,
                                      .Text = 0,
                                      .TextFocus = 0};

} // namespace

PickerPane::PickerPane(DateTimeEditor& editor)
    : Editor{editor}, Metrics{CurrentLayout().DateTimePicker},
      Font{CurrentLayout().Font.Width + FONT_GROWTH, CurrentLayout().Font.Height + FONT_GROWTH} {}

EFI_STATUS PickerPane::HandleAction(ActionRecord& action) {
    if (!action.IsPointer()) {
        return NOT_HANDLED;
    }
    const bool back = Handled(BackArrow.HandleAction(action));
    const bool forward = Handled(ForwardArrow.HandleAction(action));
    const std::optional<Target> target = TargetAt(action.Pointer.Position);
    const bool moved = std::exchange(Hovered, target) != target;
    if (!target || action.Code() != ACTION_CLICK) {
        return back || forward || moved ? EFI_SUCCESS : NOT_HANDLED;
    }
    if (target->Field == TimeField::Day) {
        Editor.SelectDay(target->Day);
    } else {
        Editor.SetFocus(target->Field);
    }
    return EFI_SUCCESS;
}

void PickerPane::DressArrow(Button& arrow, ButtonGlyph glyph, const ButtonFormats& formats) {
    arrow.SetPalette(ARROW_PALETTE);
    arrow.SetTextFormat(formats);
    arrow.SetIcon(glyph);
}

EFI_STATUS PickerPane::DrawWell(Rect area) {
    return CreateShapeLayer(area, WELL);
}

EFI_STATUS PickerPane::DrawCell(Rect cell, StringView text, const TextColors& colors, UINT32 align) const {
    if (colors.Back) {
        TRY(CreateShapeLayer(cell.Inset(-HIGHLIGHT_MARGIN), {.Style = SHAPE_SOLID, .Outline = colors.Back}));
    }
    return CreateTextLayer(cell.Centered({cell.Width, Font.LinePitch()}), text, {Font, align, colors.Text});
}

int PickerPane::WidthOf(StringView text) const {
    return StringPixelWidth(text, Font);
}
