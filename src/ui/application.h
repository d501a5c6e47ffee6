// The running setup screen: the pages, which of them is shown, and the hot keys. The setup loop runs it like a dialog.
//
// Pages are made when they are first needed, and made anew only between two actions. So a driver's callback may replace
// or remove its forms while the control that called it is still at work.
#pragma once

#include "forms/form_screen.h"
#include "ui/click_area.h"
#include "ui/page_host.h"
#include "widgets/input_source.h"

#include <memory>
#include <vector>

class Chrome;
class Page;
struct ControlRecord;

class Application : public Object, public FormScreen, public PageHost, public GlobalKeyOwner {
public:
    // With its chrome, which it is the host of. It is gApplication and gGlobalKeys for as long as it lives. The
    // graphical screen must be up all that time.
    static Result<std::unique_ptr<Application>> Create(UINT32 startPage);
    // Only for Create.
    explicit Application(UINT32 startPage);
    ~Application() override;

    // Brings the pages up to date, and draws the current one.
    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

    Page* PageAt(UINT32 index) override;
    void GoToPage(UINT32 index) override;
    // Of the page that is shown; null if no question has the focus.
    const ControlRecord* FocusedQuestion() const;

    void ShowNow() override;
    // The next drawing starts from the bare background.
    void RequestRepaint();
    // For as long as easy mode shows in place of the pages.
    void ReleaseBackdrops();
    bool ExitRequested() const { return Exit; }

    UINT32 CurrentPage() const override { return Current; }
    void RequestRedraw() override { Redraw = true; }
    void ClosePopup() override;
    void LeaveCurrentPage() override;
    void SetExitRequested(bool requested) override { Exit = requested; }
    FormScreen* Screen() override { return this; }
    void RebuildPages(EFI_HII_HANDLE handle) override;
    bool Confirm(const MessageRecord& message) override;
    void Notify(const MessageRecord& message) override;
    void ClearForBoot() override;
    void RestoreAfterBoot() override;
    void RunGlobalKey(const KeyRecord& key) override;

private:
    void SettlePageChange();
    void UpdateShownPage();
    bool HandleLeftOver(const Page& page, ActionRecord& action);

    std::unique_ptr<Chrome> Around;
    // By page index; null until needed. An action holds on to its page, since setup can be entered again from inside
    // one.
    std::vector<std::shared_ptr<Page>> Pages;
    std::shared_ptr<Page> Shown;
    UINT32 Current;
    // The language in which the pages were made.
    std::string PageLanguage;
    // Empty on this board.
    ClickArea HotSpot;
    bool Redraw = true;
    bool RepaintScreen = false;
    bool Exit = false;
};

// Null outside setup.
inline Application* gApplication = nullptr;
