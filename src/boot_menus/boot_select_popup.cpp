#include "boot_menus/boot_select_popup.h"

#include "boot/boot_now_list.h"
#include "core/hii_strings.h"
#include "core/post_state.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"
#include "graphics/logo_screen.h"
#include "graphics/text_metrics.h"
#include "strings/boot_menus.h"
#include "strings/common.h"
#include "uefi/standard_protocols/text_output.h"
#include "ui/header_items.h"
#include "ui/screen_mode.h"
#include "widgets/graphic_screen.h"
#include "widgets/modal_loop.h"
#include "widgets/popup_list.h"

namespace {

constexpr int MINIMUM_NAME_WIDTH = 272;
constexpr int LIST_PADDING = 32;
constexpr int ROWS_OF_MESSAGE = 2;
// Beyond the layout's margins.
constexpr int ABOVE_LIST = 19;
constexpr int EXTRA_HEIGHT = 51;
constexpr int CAPTION_PADDING = 16;
// Between the buttons, up to the line above them, and below them at every size.
constexpr int BUTTON_GAP = 16;
constexpr int SEPARATOR_LEFT = 24;
constexpr int SEPARATOR_RIGHT = 32;
constexpr Color SEPARATOR_COLOR = 0xACADB1;

// Flat, in the colours of the pictured buttons of other dialogs, which are too narrow for these captions.
constexpr UINT32 BUTTON_FORMAT = SHAPE_ROUNDED | SHAPE_FLOOD;
constexpr ButtonPalette BUTTON_PALETTE{
    .Outline = 0x82858E, .FaceFocus = 0xC80305, .FaceNormal = 0x2C2E35, .Text = 0xF5F5F5, .TextFocus = 0xFFFFFF};

class BootSelectPopup : public PopupList {
public:
    explicit BootSelectPopup(DialogLook look);

    EFI_STATUS Draw() override;
    EFI_STATUS HandleAction(ActionRecord& action) override;

    bool Closed = false;

private:
    // The stops of the Tab key, in order.
    enum Stop { STOP_LIST, STOP_FIRST_BUTTON, STOP_SECOND_BUTTON, STOP_COUNT };

    int ListWidth() const;
    int FitButtons(int listWidth);
    void LayOut();
    void MoveFocus(int stop);
    void OnSecondButtonClicked();

    std::array<Button, 2> Buttons;
    int TabFocus = STOP_LIST;
    // It gets only the ticks, so that it cannot be set from here.
    std::unique_ptr<HeaderItem> Clock = CreateHeaderClock();
};

BootSelectPopup::BootSelectPopup(DialogLook look) : PopupList{look} {
    std::vector<PopupListRow> rows;
    rows.reserve(gBootNowNames.size());
    for (const auto& [name, index] : gBootNowNames) {
        rows.push_back({name, index});
    }
    const bool isEmpty = rows.empty();
    SetRows(std::move(rows));
    Title = OwnText(isEmpty ? STR_INFORMATION : STR_SELECT_BOOT_DEVICE);
    EmptyMessage = OwnText(STR_NO_BOOT_DEVICE);
    SetCallback([this](std::optional<int> chosen) {
        gBootNowSelection = chosen.value_or(gBootNowSelection);
        Closed = true;
    });

    for (Button& button : Buttons) {
        button.SetTextFormat({BUTTON_FORMAT, BUTTON_FORMAT, BUTTON_FORMAT});
        button.SetPalette(BUTTON_PALETTE);
    }
    Buttons[0].SetText(OwnText(STR_ENTER_SETUP));
    Buttons[0].SetCallback([this](ActionRecord&) {
        RequestSetup();
        Closed = true;
    });
    Buttons[1].SetText(OwnText(isEmpty ? STR_REBOOT : STR_BOOT_DEFAULT));
    Buttons[1].SetCallback([this](ActionRecord&) { OnSecondButtonClicked(); });
    LayOut();
}

void BootSelectPopup::OnSecondButtonClicked() {
    if (OptionCount() == 0) {
        gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
    }
    Closed = true;
}

// With the scroll bar, and wide enough for the title to clear the close button.
int BootSelectPopup::ListWidth() const {
    const int content =
        OptionCount() != 0 ? std::max(WidestRow(), MINIMUM_NAME_WIDTH) : StringPixelWidth(EmptyMessage, Font);
    return std::max(content, StringPixelWidth(Title, TitleFont) + LIST_PADDING) + LIST_PADDING +
           (HasScrollBar() ? SCROLL_BAR_COLUMNS * COLUMN_WIDTH : 0);
}

// Gives the width of the two together.
int BootSelectPopup::FitButtons(int listWidth) {
    const int widest = (listWidth + CurrentLayout().PopupList.ButtonRowColumns * COLUMN_WIDTH) / 2;
    const int caption = std::max(StringPixelWidth(Buttons[0].Text(), Font), StringPixelWidth(Buttons[1].Text(), Font));
    const int width = std::min(caption + CAPTION_PADDING, widest);
    for (Button& button : Buttons) {
        button.SetText(CutWithEllipsis(button.Text(), Font, width));
        button.SetDimensions({width, CurrentLayout().ButtonHeight});
    }
    return 2 * width + BUTTON_GAP;
}

void BootSelectPopup::LayOut() {
    const LayoutMetrics& layout = CurrentLayout();
    const PopupListMetrics& margins = layout.PopupList;
    const int listWidth = ListWidth();
    const int buttonRow = FitButtons(listWidth);
    const int rows = OptionCount() != 0 ? VisibleCount() : ROWS_OF_MESSAGE;
    CenterOnScreen(
        {std::max(listWidth, buttonRow) + 2 * margins.SideMargin,
         rows * layout.LineHeight + margins.TopMargin + margins.BottomMargin + layout.ButtonHeight + EXTRA_HEIGHT});

    const Rect window = Bounds();
    PlaceRows({window.X + margins.SideMargin, window.Y + margins.TopMargin + ABOVE_LIST,
               window.Width - 2 * margins.SideMargin - (HasScrollBar() ? SCROLL_BAR_COLUMNS * COLUMN_WIDTH : 0),
               layout.LineHeight});
    Buttons[0].SetPosition(
        {window.X + (window.Width - buttonRow) / 2, window.Bottom() - layout.ButtonHeight - BUTTON_GAP});
    Buttons[1].SetPosition({Buttons[0].Bounds().Right() + BUTTON_GAP, Buttons[0].Bounds().Y});
}

EFI_STATUS BootSelectPopup::Draw() {
    TRY(PopupList::Draw());
    for (Button& button : Buttons) {
        TRY(button.Draw());
    }
    if (Clock) {
        TRY(Clock->Draw());
    }
    const int y = Buttons[0].Bounds().Y - BUTTON_GAP;
    return CreateLineLayer({Bounds().X + SEPARATOR_LEFT, y}, {Bounds().Right() - SEPARATOR_RIGHT, y}, SEPARATOR_COLOR);
}

void BootSelectPopup::MoveFocus(int stop) {
    TabFocus = stop;
    SetFocus(stop == STOP_LIST);
    Buttons[0].SetFocus(stop == STOP_FIRST_BUTTON);
    Buttons[1].SetFocus(stop == STOP_SECOND_BUTTON);
}

EFI_STATUS BootSelectPopup::HandleAction(ActionRecord& action) {
    if (action.IsTimer()) {
        return Clock ? Clock->HandleAction(action) : NOT_HANDLED;
    }
    bool handled = false;
    for (Button& button : Buttons) {
        // The action with which the pointer leaves a button may be a click on something else.
        handled = (!Closed && Handled(button.HandleAction(action))) || handled;
    }
    if (Closed) {
        return EFI_SUCCESS;
    }
    if (Handled(PopupList::HandleAction(action))) {
        if (HasFocus) {
            MoveFocus(STOP_LIST);
        }
        return EFI_SUCCESS;
    }
    if (action.IsKey() && action.Code() == ACTION_NEXT_ITEM) {
        MoveFocus((TabFocus + 1) % STOP_COUNT);
        return EFI_SUCCESS;
    }
    return handled ? EFI_SUCCESS : NOT_HANDLED;
}

} // namespace

void ShowBootSelectPopup() {
    ClearLogoScreen();
    // Without a graphic screen there is no menu and no choice: the boot goes on as it would have.
    const auto popup = IsError(StartGraphicScreen()) ? Result<std::unique_ptr<BootSelectPopup>>{EFI_NOT_STARTED}
                                                     : TryMake<BootSelectPopup>(CurrentDialogLook());
    if (popup) {
        StartScreenPointer();
        Ignore(RunModalLoop(**popup, {.Done = [&] { return (*popup)->Closed; }, .CapturesScreen = true}));
    }
    StopPointer();
    StopGraphicScreen();
    if (auto* console = gST->ConOut) {
        Ignore(console->ClearScreen(console));
    }
}
