#include "ui/application.h"

#include "core/hooks.h"
#include "core/languages.h"
#include "core/post_state.h"
#include "core/screen_buffer.h"
#include "forms/callback_context.h"
#include "forms/conditions.h"
#include "forms/form_database.h"
#include "forms/package_notify.h"
#include "forms/refresh_events.h"
#include "forms/setup_commands.h"
#include "forms/special_controls.h"
#include "graphics/compositor.h"
#include "graphics/graphic_screen_context.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/tables.h"
#include "ui/chrome.h"
#include "ui/hot_keys.h"
#include "ui/page.h"
#include "ui/page_tree.h"
#include "ui/screen_mode.h"
#include "widgets/graphic_screen.h"
#include "widgets/input_source.h"
#include "widgets/key_reader.h"
#include "widgets/message_box.h"

namespace {

constexpr UINT8 WHITE_ON_BLACK = 0x0F;

bool IsLockOrShiftKey(const KeyRecord& key) {
    return IsLockKey(key) || (key.ScanCode == 0 && key.UnicodeChar == 0);
}

} // namespace

Result<std::unique_ptr<Application>> Application::Create(UINT32 startPage) {
    auto application = TRY(TryMake<Application>(startPage));
    application->Around = TRY(TryMake<Chrome>(*application));
    return application;
}

Application::Application(UINT32 startPage) : Current{startPage}, PageLanguage{CurrentLanguage()} {
    gApplication = this;
    gGlobalKeys = this;
    ServeRefreshEvents(this);
    ServePackageNotifications(this);
}

Application::~Application() {
    ServePackageNotifications(nullptr);
    ServeRefreshEvents(nullptr);
    gGlobalKeys = nullptr;
    gApplication = nullptr;
}

Page* Application::PageAt(UINT32 index) {
    if (!HasPage(index)) {
        return nullptr;
    }
    Pages.resize(Forms().PageCount());
    if (!Pages[index] || Pages[index]->Stale) {
        // A page that lacks a row is not shown: the one that it would replace stays, or none opens.
        if (auto page = TryMake<Page>(index, *Around, *this); page && (*page)->MainFrame.IsWhole()) {
            if (Pages[index]) {
                (*page)->MainFrame.TakePositionOf(Pages[index]->MainFrame);
            }
            Pages[index] = std::move(*page);
        }
    }
    return Pages[index].get();
}

void Application::GoToPage(UINT32 index) {
    Current = index;
    Redraw = true;
}

const ControlRecord* Application::FocusedQuestion() const {
    const Control* control = Shown ? Shown->MainFrame.CurrentControl() : nullptr;
    return control != nullptr ? &control->ControlInfo : nullptr;
}

EFI_STATUS Application::Draw() {
    // A language stored by a question, by a driver or by a discard shows at once.
    Redraw = Redraw || PageLanguage != CurrentLanguage();
    if (Shown && !Redraw && !RepaintScreen && !gGraphicScreenContext->BackgroundLayer->Visible) {
        Shown->DrawChanges();
        return EFI_SUCCESS;
    }
    if (!Shown || !Shown->IsPopupOpen()) {
        SettlePageChange();
        if (std::exchange(RepaintScreen, false)) {
            RepaintFromBackground();
        }
        if (std::exchange(Redraw, false)) {
            UpdateShownPage();
        }
    }
    if (Shown) {
        Ignore(Shown->Draw());
    }
    return EFI_SUCCESS;
}

void Application::SettlePageChange() {
    if (!Shown) {
        return;
    }
    const UINT32 last = Shown->Index;
    if (Current != last && (!HasPage(Current) || CheckInconsistentIf(*GetPageRecord(last)))) {
        Current = last;
    }
    if (!HasPage(Current)) {
        GoToPage(FindPageInPlaceOf(last));
    }
}

void Application::UpdateShownPage() {
    // The height of a row may depend on its text.
    const bool newLanguage = std::exchange(PageLanguage, CurrentLanguage()) != CurrentLanguage();
    for (const auto& page : Pages) {
        if (page && (newLanguage || (page->Index == Current && HasSpecialControls(Current)))) {
            page->Stale = true;
        }
    }
    if (newLanguage) {
        SyncLanguageFromPlatformLang();
    }
    if (PageAt(Current) != nullptr) {
        Shown = Pages[Current];
        Around->ShowPage(Current);
    } else if (Shown && HasPage(Shown->Index)) {
        Current = Shown->Index;
    } else {
        Shown.reset();
        Exit = true;
    }
}

void Application::ShowNow() {
    if (Shown) {
        Ignore(Shown->Draw());
        ComposeAndFlush();
    }
}

void Application::RequestRepaint() {
    RepaintScreen = true;
    Redraw = true;
}

EFI_STATUS Application::HandleAction(ActionRecord& action) {
    const std::shared_ptr<Page> page = Shown;
    if (!page) {
        return NOT_HANDLED;
    }
    const bool byUser = !action.IsTimer();
    const UINTN driverCalls = gDriverCallCount;
    const bool handled = Handled(page->HandleAction(action)) || HandleLeftOver(*page, action);
    // Whatever the driver may have printed over the page is wiped.
    RepaintScreen = RepaintScreen || (byUser && gDriverCallCount != driverCalls);
    if (gFormsChanged && !page->IsPopupOpen()) {
        Ignore(ProcessPackageNotifications());
    }
    return handled || Redraw ? EFI_SUCCESS : NOT_HANDLED;
}

bool Application::HandleLeftOver(const Page& page, ActionRecord& action) {
    if (!action.IsKey()) {
        return Handled(HotSpot.HandleAction(action));
    }
    if (GetPageRecord(page.Index)->Has(PAGE_FLAG_ESC_ONLY) && action.Code() != ACTION_ABORT) {
        return false;
    }
    if (RunHotKey(action, *this) || IsLockOrShiftKey(action.Key)) {
        return true;
    }
    CallHooks(HOOK_UNHANDLED_KEY);
    return false;
}

void Application::ClosePopup() {
    if (Control* owner = Shown ? Shown->MainFrame.ControlWithPopup() : nullptr) {
        owner->PopupOpen = false;
        Shown->Stale = true;
        RequestRepaint();
    }
}

void Application::LeaveCurrentPage() {
    // Not PageAt alone: it could replace the page whose control has called the driver.
    Page* page = Shown && Shown->Index == Current ? Shown.get() : PageAt(Current);
    if (page != nullptr && !page->GoToParent()) {
        Exit = DiscardChangesAndExit(this);
    }
}

void Application::RebuildPages(EFI_HII_HANDLE handle) {
    // The links of any page may lead elsewhere now. The one that is shown is spared if it can be: the user may be
    // typing.
    for (const auto& page : Pages) {
        if (page && (page != Shown || GetPageRecord(page->Index)->HiiHandle == handle)) {
            page->Stale = true;
        }
    }
    Redraw = true;
}

bool Application::Confirm(const MessageRecord& message) {
    return ShowMessageBoxModal(CurrentDialogLook(), message, MSGBOX_TYPE_YES_NO) == MESSAGE_FIRST_BUTTON;
}

void Application::Notify(const MessageRecord& message) {
    ShowMessageBoxModal(CurrentDialogLook(), message, MSGBOX_TYPE_OK);
}

void Application::ReleaseBackdrops() {
    Around->ReleaseBackdrops();
}

void Application::ClearForBoot() {
    RequestRepaint();
    StopPointer();
    if (auto* console = gST->ConOut) {
        Ignore(console->EnableCursor(console, false));
        Ignore(console->SetAttribute(console, WHITE_ON_BLACK));
        Ignore(console->ClearScreen(console));
        InvalidateShownScreen();
    }
}

void Application::RestoreAfterBoot() {
    EnterPhase(POST_STATUS_SETUP);
    ResumeGraphicScreen();
    RepaintScreen = false;
    // A notice may follow at once, and needs the page behind it.
    ShowNow();
}

void Application::RunGlobalKey(const KeyRecord& key) {
    Ignore(RunHotKey({.Type = ACTION_TYPE_KEY, .Key = key}, *this));
}
