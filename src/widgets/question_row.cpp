#include "widgets/question_row.h"

#include "core/color_scheme.h"
#include "core/hii_strings.h"
#include "forms/conditions.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"

EFI_STATUS QuestionRow::Initialize(const ControlRecord& record) {
    TRY(Control::Initialize(record));
    const ColorScheme colors = GetColorScheme();
    SetAttributes(colors.ItemForeground, colors.ItemBackground);
    return EFI_SUCCESS;
}

Result<bool> QuestionRow::IsGreyed() const {
    const ConditionResult condition = GetControlCondition(ControlInfo);
    if (condition != COND_VISIBLE && condition != COND_GRAYED_OUT) {
        return EFI_UNSUPPORTED;
    }
    return condition == COND_GRAYED_OUT;
}

Rect QuestionRow::PromptArea() const {
    const LayoutMetrics& layout = CurrentLayout();
    return {Bounds().X, Bounds().Y + (Bounds().Height - layout.LineHeight) / 2, layout.Item.PromptWidth,
            layout.LineHeight};
}

Rect QuestionRow::ValueArea() const {
    const ItemMetrics& item = CurrentLayout().Item;
    const Rect prompt = PromptArea();
    return {prompt.Right() + item.ValueGap, prompt.Y, item.ValueWidth, prompt.Height};
}

void QuestionRow::DrawThemeIcon() const {
    const Rect prompt = PromptArea();
    Ignore(CreateThemeIconLayer({CurrentLayout().Item.ThemeIconX, prompt.Y}, prompt.Height));
}

void QuestionRow::DrawPrompt(bool greyed) const {
    DrawControlText(PromptArea(), HiiText(ControlInfo.HiiHandle, ControlInfo.PromptId), CurrentLayout().Font, HasFocus,
                    greyed);
}

bool QuestionRow::IsChosenBy(const ActionRecord& action) const {
    if (action.IsKey()) {
        return action.Code() == ACTION_SELECT;
    }
    const Rect column{Bounds().X, Bounds().Y, PromptArea().Width, Bounds().Height};
    return action.IsPointerIn(column) && (action.Code() == ACTION_CLICK || action.Code() == ACTION_SELECT);
}
