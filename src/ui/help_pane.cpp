#include "ui/help_pane.h"

#include "art/chrome.h"
#include "core/hii_strings.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_layers.h"
#include "strings/pages.h"
#include "ui/focus_region.h"

HelpPane::HelpPane() : Plate{CurrentLayout().Frame(FrameType::Help).Area, &ART_HELP_PANE} {
    const Rect frame = CurrentLayout().Frame(FrameType::Help).Area;
    const HelpPaneMetrics& metrics = CurrentLayout().HelpPane;
    Text.HoldingFrame = FrameType::Help;
    Text.SetArea({frame.X + metrics.TextIndent, metrics.TextTop,
                  frame.Width - metrics.TextIndent - metrics.TextRightMargin, metrics.TextHeight});
}

void HelpPane::Describe(const ControlRecord* question) {
    const bool hasHelp = question != nullptr && question->HelpId != 0;
    Described = hasHelp ? HiiText(question->HiiHandle, question->HelpId) : String{};
    Text.SetText(Described);
}

EFI_STATUS HelpPane::Draw() {
    Drawn = Look{Described, gFocusRegion == FocusRegion::Help};
    Plate.Draw();
    return DrawTexts();
}

EFI_STATUS HelpPane::DrawChanges() {
    if (Drawn == Look{Described, gFocusRegion == FocusRegion::Help}) {
        return EFI_SUCCESS;
    }
    return Draw();
}

void HelpPane::PaintIntoPopupBackdrop(Surface backdrop) {
    Plate.PaintInto(backdrop);
    Ignore(DrawTexts());
}

EFI_STATUS HelpPane::DrawTexts() {
    Text.HasKeyboard = gFocusRegion == FocusRegion::Help;
    Ignore(Text.Draw());
    return CreateTextLayer(CurrentLayout().HelpPane.Caption, OwnText(STR_DESCRIPTION), {.Font = CurrentLayout().Font});
}
