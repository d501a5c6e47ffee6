#include "ui/page.h"

#include "core/hii_strings.h"
#include "forms/conditions.h"
#include "forms/form_database.h"
#include "forms/special_controls.h"
#include "strings/commands.h"
#include "strings/pages.h"
#include "ui/chrome.h"
#include "ui/page_host.h"
#include "widgets/help_tip.h"

namespace {

struct Label {
    EFI_STRING_ID Prompt;
    EFI_STRING_ID Help;
};

constexpr Label ROOT_PAGE_LABELS[] = {
    {STR_LOAD_FAIL_SAFE_DEFAULTS, STR_HELP_LOAD_FAIL_SAFE_DEFAULTS},
    {STR_LOAD_DEFAULTS, STR_HELP_LOAD_DEFAULTS},
    {STR_SAVE_AND_EXIT, STR_HELP_SAVE_AND_EXIT},
    {STR_DISCARD_AND_EXIT, STR_HELP_DISCARD_AND_EXIT},
    {STR_SAVE_AND_RESET, STR_HELP_SAVE_AND_RESET},
    {STR_DISCARD_AND_RESET, STR_HELP_DISCARD_AND_RESET},
};

std::vector<ControlRecord> RecordsOf(UINT32 page) {
    if (page != 0) {
        return ListPageControls(page);
    }
    std::vector<ControlRecord> labels;
    for (const auto [prompt, help] : ROOT_PAGE_LABELS) {
        labels.push_back({.HiiHandle = OWN_STRINGS, .ControlType = CONTROL_LABEL, .PromptId = prompt, .HelpId = help});
    }
    return labels;
}

// Whatever has lit up under the pointer must learn that it has left, and every timer must run.
bool ConcernsEverybody(const ActionRecord& action) {
    return action.IsTimer() || action.Code() == ACTION_POINTER_MOVE;
}

} // namespace

Page::Page(UINT32 index, Chrome& chrome, PageHost& host)
    : Index{index}, MainFrame{RecordsOf(index), host}, Around{chrome}, Host{host} {}

Control* Page::ControlWithPopup() const {
    Control* question = MainFrame.ControlWithPopup();
    return question != nullptr ? question : Around.ItemWithPopup();
}

bool Page::IsPopupOpen() const {
    return ControlWithPopup() != nullptr;
}

EFI_STATUS Page::Draw() {
    if (Control* owner = ControlWithPopup()) {
        Ignore(owner->Draw());
        Around.RefreshClock();
        return EFI_SUCCESS;
    }
    Around.DrawBackdrops();
    Ignore(MainFrame.Draw());
    const Control* focused = MainFrame.CurrentControl();
    Around.Draw(focused != nullptr ? &focused->ControlInfo : nullptr);
    return EFI_SUCCESS;
}

void Page::DrawChanges() {
    if (MainFrame.DrawFocusMove()) {
        Around.DrawForFocus(&MainFrame.CurrentControl()->ControlInfo);
    } else if (!DrawIdleChanges()) {
        Ignore(Draw());
    }
}

bool Page::DrawIdleChanges() {
    Control* blinked = std::exchange(Blinked, nullptr);
    if (!std::exchange(IdleChangesOnly, false)) {
        return false;
    }
    return (blinked == nullptr || blinked->DrawBlink()) && (!ClockTicked || Around.DrawClockAlone());
}

void Page::NoteIdleChanges(bool clockTicked, Control* blinked) {
    IdleChangesOnly = true;
    ClockTicked = clockTicked;
    Blinked = blinked;
}

EFI_STATUS Page::HandleAction(ActionRecord& action) {
    const ActionRecord forTip = action;
    Control* owner = ControlWithPopup();
    IdleChangesOnly = false;
    Blinked = nullptr;
    const bool handled = owner != nullptr ? RouteToPopup(*owner, action) : Route(action);
    if (Handled(HelpTipHandleAction(forTip))) {
        IdleChangesOnly = false;
        return EFI_SUCCESS;
    }
    return handled ? EFI_SUCCESS : NOT_HANDLED;
}

bool Page::RouteToPopup(Control& owner, ActionRecord& action) {
    const bool isTimer = action.IsTimer();
    ActionRecord forClock = action;
    const bool handled = Handled(owner.HandleAction(action));
    if (!handled && !owner.PopupOpen && &owner == MainFrame.CurrentControl()) {
        // A field has stored its text because the user is moving on.
        Ignore(MainFrame.HandleAction(action));
    }
    if (!isTimer) {
        // A key or a click never gets past a popup.
        return true;
    }
    // An idle tick only costs a drawing.
    const bool clockTicked = Around.OfferTicksToClock(forClock);
    if (owner.ChangesOnlyByBlinking()) {
        NoteIdleChanges(clockTicked, &owner);
    }
    return clockTicked || handled;
}

bool Page::Route(ActionRecord& action) {
    if (action.IsKey() && Around.HandleFocusKey(action)) {
        return true;
    }
    const bool isTimer = action.IsTimer();
    const bool forAll = ConcernsEverybody(action);
    const bool byFrame = Handled(MainFrame.HandleAction(action));
    const bool byAround = (!byFrame || forAll) && Around.HandleAction(action, forAll);
    if (byAround || byFrame) {
        Control* blinked = byFrame ? MainFrame.BlinkedAlone() : nullptr;
        if (isTimer && (!byFrame || blinked != nullptr) && (!byAround || Around.OnlyClockTicked())) {
            NoteIdleChanges(byAround, blinked);
        }
        return true;
    }
    if (IsModalPage(Index)) {
        action.ClearAction();
        return false;
    }
    return action.Code() == ACTION_ABORT && GoToParent();
}

bool Page::GoToParent() {
    const PageRecord& record = *GetPageRecord(Index);
    const UINT32 parent = record.ParentPage;
    if (parent != 0 && parent != Index && !CheckInconsistentIf(record)) {
        MainFrame.ReturnToTop();
        Host.GoToPage(parent);
    }
    return parent != 0;
}
