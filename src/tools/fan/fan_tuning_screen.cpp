/*
 * Draws the fan tuning window and carries out what its focused element stands for. The first Draw
 * builds the fixed parts and the buttons; later ones repaint as much as NextDraw asks for. Input
 * sets Focus, and ActivateFocus turns it into a new fan, a pending choice, an applied or discarded
 * change, or the exit. Leaving a fan or the screen with pending changes asks the user first.
 */
#include "tools/fan/fan_tuning_screen.h"

#include "core/hii_strings.h"
#include "graphics/text_layers.h"
#include "strings/fan_tuning.h"
#include "tools/fan/fan_tuning_layout.h"
#include "ui/screen_mode.h"
#include "widgets/message_box.h"

namespace {

constexpr Color LIST_END_COLOR = 0xCC0606;
constexpr Color LIST_MIDDLE_COLOR = 0x3E0606;
constexpr int BAR_LINE_WIDTH = 2;

// Its ends have the colour of the window, and so fade into it.
void PaintListPanel(Surface panel, int gradientStart) {
    const Surface top = panel.Crop({0, 0, panel.Width(), panel.Height() / 2});
    PaintVerticalGradient(
        top, top.Bounds(),
        {.Start = LIST_END_COLOR, .End = LIST_MIDDLE_COLOR, .Range = {.From = gradientStart}, .WholeArea = true});
    // Mirrors the upper half row by row: with a height of 480, row 0 goes to 479 and row 239 to
    // 240.
    for (int y = 0; y < top.Height(); ++y) {
        panel.Copy(top.Crop({0, y, top.Width(), 1}), {0, panel.Height() - 1 - y});
    }
}

} // namespace

FanTuningScreen::FanTuningScreen(FanRecords& records) : Records{records} {
    SetTitle(OwnText(STR_FAN_SCREEN_TITLE));
}

EFI_STATUS FanTuningScreen::Draw() {
    // A narrower damage holds for one draw. The default returns at once, so a handler that sets
    // nothing gets the whole window.
    const Damage damage = std::exchange(NextDraw, Damage::Window);
    if (damage == Damage::Nothing) {
        return EFI_SUCCESS;
    }
    if (damage == Damage::Window) {
        TRY(PopupFrame::Draw());
    }
    // Build fills Buttons as its last step, so an empty list means that it has not finished yet.
    // It paints into the frame's picture and therefore comes after the frame's own Draw.
    if (Buttons.empty()) {
        TRY(Build());
    }
    TRY(Graph.Draw(Fan(), Focus));
    const FanNavigation navigation = Navigation();
    for (const auto& button : Buttons) {
        const FanFocus element = button->Element;
        // When just the graph changed, the lists keep their look, but an edited curve can change
        // the state of the command buttons.
        if (navigation.IsShown(element) && (damage == Damage::Window || button->IsCommand())) {
            TRY(button->Show({navigation.IsEnabled(element), navigation.IsChosen(element), element == Focus}));
        }
    }
    return EFI_SUCCESS;
}

// What never changes is painted into the window's own picture.
EFI_STATUS FanTuningScreen::Build() {
    const FanTuningLayout& layout = CurrentFanLayout();
    const ScreenCanvas window{FramePicture(), Bounds().Origin()};
    PaintListPanel(window.Crop(layout.List), layout.ListGradientStart);
    window.Crop(Rect::At(layout.Bar.Origin(), {BAR_LINE_WIDTH, layout.Bar.Height})).FillRgb(FAN_ACCENT_COLOR);
    TRY(RenderTextBuffer(window.Crop(layout.Help), OwnText(STR_FAN_DESCRIPTION),
                         {layout.HelpFont, TEXT_LEFT | TEXT_TOP | TEXT_WRAP | TEXT_BLEND, FAN_TEXT_COLOR}));
    TRY(Graph.Build(window));
    Buttons = TRY(CreateFanButtons(Records, window));
    return EFI_SUCCESS;
}

EFI_STATUS FanTuningScreen::ActivateFocus() {
    switch (Focus.Area) {
    case FAN_FOCUS_FAN_LIST:
        SelectFan(Focus.Index);
        return EFI_SUCCESS;
    case FAN_FOCUS_MODES:
        Fan().PendingMode = Focus.Index;
        return EFI_SUCCESS;
    case FAN_FOCUS_SOURCES:
        Fan().PendingSource = Focus.Index;
        return EFI_SUCCESS;
    case FAN_FOCUS_POINTS:
        // Selecting a handle starts a move by keys, which HandleMovingPointKeys then takes over.
        return Focus.Index == NO_FAN_POINT ? NOT_HANDLED : MoveFocusTo({FAN_FOCUS_MOVING, Focus.Index});
    case FAN_FOCUS_DISCARD:
        Fan().DiscardFanChanges();
        // Nothing is pending any more, so the focus goes on to Exit.
        return MoveFocusTo({FAN_FOCUS_EXIT});
    case FAN_FOCUS_APPLY:
        ApplyCurrentFan();
        return MoveFocusTo({FAN_FOCUS_EXIT});
    case FAN_FOCUS_EXIT:
        return FanTuningExit();
    default:
        return NOT_HANDLED;
    }
}

// No fan is left with pending changes, so only the current one can have any.
void FanTuningScreen::SelectFan(int fan) {
    // Choosing the current fan again asks nothing and keeps its pending changes.
    if (fan != CurrentFan && Fan().IsFanModified()) {
        const auto answer =
            ShowMessageByText(CurrentDialogLook(), Title(), OwnText(STR_FAN_SAVE_CHANGE), MSGBOX_TYPE_YES_NO);
        // Without an answer the switch is called off, and the old fan keeps its edits.
        if (!answer) {
            return;
        }
        if (*answer == MESSAGE_FIRST_BUTTON) {
            ApplyCurrentFan();
        } else {
            Fan().DiscardFanChanges();
        }
    }
    CurrentFan = fan;
}

void FanTuningScreen::ApplyCurrentFan() {
    // The record for all fans has to pass its choice on to the others; applying it to itself alone
    // would change no fan.
    if (CurrentFan == ALL_FANS) {
        ApplyAllFans(Records);
    } else {
        Fan().ApplyFanChanges();
    }
}

EFI_STATUS FanTuningScreen::FanTuningExit() {
    if (!Fan().IsFanModified()) {
        return CLOSE_LOOP;
    }
    const auto answer =
        ShowMessageByText(CurrentDialogLook(), Title(), OwnText(STR_FAN_DISCARD_AND_EXIT), MSGBOX_TYPE_YES_NO);
    // Confirming needs no discard, as saving takes just the applied values. Any other outcome, a
    // missing answer included, keeps the screen open.
    return answer && *answer == MESSAGE_FIRST_BUTTON ? CLOSE_LOOP : EFI_SUCCESS;
}
