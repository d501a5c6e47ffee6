#include "ui/questions/text_control.h"

#include "core/hii_strings.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_metrics.h"

namespace {

// In its column; one that is too wide for that also takes the room that the prompt leaves.
int SecondTextLeft(Rect row, StringView prompt, StringView text) {
    const LayoutMetrics& layout = CurrentLayout();
    const int column = row.X + layout.Item.TextPromptWidth + layout.Item.TextValueGap;
    const int fitting = row.Right() - StringPixelWidth(JoinTextSegments(text), layout.Font);
    const int afterPrompt = row.X + StringPixelWidth(JoinTextSegments(prompt), layout.Font) + layout.Font.Width;
    return std::min(column, std::max(fitting, afterPrompt));
}

} // namespace

EFI_STATUS TextControl::Draw() {
    if (TRY(IsGreyed())) {
        return EFI_UNSUPPORTED;
    }
    const TextStyle style{.Font = CurrentLayout().Font, .Flags = TEXT_LEFT | TEXT_ELLIPSIS};
    const String prompt = WithoutPaddingBeforeColon(HiiText(ControlInfo.HiiHandle, ControlInfo.PromptId));
    const String text = HiiText(ControlInfo.HiiHandle, ControlInfo.Opcode.Get(IFR_TEXT_TWO));
    const Rect& row = Bounds();
    const int divide = text.empty() ? row.Right() : SecondTextLeft(row, prompt, text);
    DrawFormattedText(Rect::FromEdges(row.X, row.Y, divide, row.Bottom()), prompt, style);
    DrawFormattedText(Rect::FromEdges(divide, row.Y, row.Right(), row.Bottom()), text, style);
    return EFI_SUCCESS;
}

EFI_STATUS TextControl::HandleAction(ActionRecord& action) {
    return action.IsTimer() && CountDownToRefresh() ? EFI_SUCCESS : NOT_HANDLED;
}
