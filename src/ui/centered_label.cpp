#include "ui/centered_label.h"

#include "core/hii_strings.h"
#include "forms/conditions.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"

EFI_STATUS CenteredLabel::Draw() {
    const LayoutMetrics& layout = CurrentLayout();
    DrawControlText(Bounds().Translated({0, (Bounds().Height - layout.LineHeight) / 2}),
                    GetHiiString(ControlInfo.HiiHandle, ControlInfo.PromptId).value_or(u" "), layout.Font, HasFocus,
                    GetControlCondition(ControlInfo) == COND_GRAYED_OUT);
    return EFI_SUCCESS;
}

EFI_STATUS CenteredLabel::HandleAction(ActionRecord& action) {
    return action.IsKey() && action.Code() == ACTION_SELECT ? EFI_SUCCESS : NOT_HANDLED;
}
