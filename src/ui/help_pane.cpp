#include "ui/help_pane.h"

#include "art/chrome.h"
#include "core/hii_strings.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_layers.h"
#include "strings/pages.h"
#include "ui/focus_region.h"

namespace {

// The layers of the screen from the `first`, bottom first, up to the top: how many there are, and what they cover.
struct LayerRun {
    size_t Count = 0;
    Rect Area;
};

LayerRun LayersFrom(size_t first) {
    LayerRun run;
    size_t index = 0;
    gGraphicScreenContext->Layers.ForEach([&](const Layer& layer) {
        if (index++ >= first) {
            ++run.Count;
            run.Area = run.Area.Union(layer.Area());
        }
    });
    return run;
}

} // namespace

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
    const Look now{Described, gFocusRegion == FocusRegion::Help};
    if (Drawn == now) {
        return EFI_SUCCESS;
    }
    if (!Drawn || Drawn->HasKeyboard != now.HasKeyboard || DescriptionScrolled) {
        return Draw();
    }
    // Only the description changed. The plate shows again where the old one was; everywhere else the screen still
    // holds the bare plate, so the new one is drawn straight onto it.
    if (IsError(Plate.DrawPart(DescriptionInk))) {
        return Draw();
    }
    DrawDescription();
    if (DescriptionScrolled) {
        // Its scroll bar may lie anywhere on the pane.
        return Draw();
    }
    Drawn = now;
    return EFI_SUCCESS;
}

void HelpPane::PaintIntoPopupBackdrop(Surface backdrop) {
    Plate.PaintInto(backdrop);
    Ignore(DrawTexts());
}

void HelpPane::DrawDescription() {
    Text.HasKeyboard = gFocusRegion == FocusRegion::Help;
    if (gGraphicScreenContext == nullptr) {
        Ignore(Text.Draw());
        return;
    }
    // What it adds goes on top of the list.
    const size_t below = LayersFrom(0).Count;
    Ignore(Text.Draw());
    DescriptionInk = LayersFrom(below).Area;
    DescriptionScrolled = Text.CanScroll();
}

EFI_STATUS HelpPane::DrawTexts() {
    DrawDescription();
    return CreateTextLayer(CurrentLayout().HelpPane.Caption, OwnText(STR_DESCRIPTION), {.Font = CurrentLayout().Font});
}
