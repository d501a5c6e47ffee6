#include "tools/flash/flash_device_popup.h"

#include "core/hii_strings.h"
#include "core/post_state.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"
#include "graphics/text_metrics.h"
#include "strings/boot_menus.h"
#include "strings/flash.h"
#include "uefi/format.h"
#include "ui/screen_mode.h"
#include "widgets/message_box.h"

namespace {

constexpr int MINIMUM_TEXT_WIDTH = 29;
constexpr int LIST_PADDING = 32;
constexpr int SCROLL_BAR_ROOM = 24;
constexpr int TITLE_HEIGHT = 19;
constexpr int FOOT_HEIGHT = 32;

constexpr int BUTTON_PADDING = 16;
constexpr int BUTTON_GAP = 8;
constexpr int BUTTON_ROW_GAP = 6;
constexpr int BUTTON_BOTTOM_MARGIN = 24;
// How much wider than the list two buttons together may be.
constexpr int BUTTON_OVERHANG = 480;

constexpr Color SEPARATOR_COLOR = 0xACADB1;
constexpr int SEPARATOR_LEFT = 24;
constexpr int SEPARATOR_RIGHT = 32;
constexpr int SEPARATOR_GAP = 8;

// So that the clock behind the list keeps running.
constexpr int TICKS_PER_DRAW = 10;

} // namespace

FlashDevicePopup::FlashDevicePopup(DialogLook look, std::span<const RomFile> files)
    : PopupList{look}, Files{files}, AtPost{gPostStatus == POST_STATUS_FLASH_SCREEN} {
    Title = OwnText(STR_FLASH_TITLE);
    std::vector<PopupListRow> rows;
    for (const RomFile& file : files) {
        rows.push_back({file.DisplayText(), static_cast<int>(rows.size())});
    }
    SetRows(std::move(rows));
    SetCallback([this](std::optional<int> index) { Choice = index ? Outcome::Update : Outcome::Cancelled; });

    const auto prepare = [this](Button& button, EFI_STRING_ID caption, Outcome outcome) {
        button.SetText(OwnText(caption));
        button.SetCallback([this, outcome](ActionRecord&) { Choice = outcome; });
    };
    prepare(UpdateButton, STR_FLASH_UPDATE, Outcome::Update);
    prepare(EnterSetupButton, STR_ENTER_SETUP, Outcome::EnterSetup);
    prepare(RescanButton, STR_FLASH_RESCAN, Outcome::Rescan);
    LayOut();
}

std::vector<Button*> FlashDevicePopup::ShownButtons() {
    return AtPost ? std::vector{&EnterSetupButton, &RescanButton, &UpdateButton}
                  : std::vector{&RescanButton, &UpdateButton};
}

void FlashDevicePopup::LayOut() {
    const LayoutMetrics& layout = CurrentLayout();
    const PopupListMetrics& margins = layout.PopupList;
    const int barRoom = HasScrollBar() ? SCROLL_BAR_ROOM : 0;
    const int listWidth = std::max(WidestRow(), MINIMUM_TEXT_WIDTH) + LIST_PADDING + barRoom;
    const int buttonWidth = FitButtons(listWidth);
    CenterOnScreen({std::max(listWidth, 2 * buttonWidth + BUTTON_GAP) + 2 * margins.SideMargin,
                    margins.TopMargin + TITLE_HEIGHT + layout.LineHeight * VisibleCount() + margins.BottomMargin +
                        FOOT_HEIGHT + (AtPost ? 2 : 1) * layout.ButtonHeight});
    PlaceRows({Bounds().X + margins.SideMargin, Bounds().Y + margins.TopMargin + TITLE_HEIGHT,
               Bounds().Width - 2 * margins.SideMargin - barRoom, layout.LineHeight});
    PlaceButtons(buttonWidth);
}

// Gives the width of each of the two buttons that share a row.
int FlashDevicePopup::FitButtons(int listWidth) {
    const Button& left = AtPost ? EnterSetupButton : UpdateButton;
    const int caption = std::max(StringPixelWidth(left.Text(), Font), StringPixelWidth(RescanButton.Text(), Font));
    const int width = std::min(caption + BUTTON_PADDING, (listWidth + BUTTON_OVERHANG) / 2);
    for (Button* button : ShownButtons()) {
        const int room = AtPost && button == &UpdateButton ? 2 * width : width;
        button->SetText(CutWithEllipsis(button->Text(), Font, room));
    }
    return width;
}

void FlashDevicePopup::PlaceButtons(int width) {
    const int height = CurrentLayout().ButtonHeight;
    const int rowWidth = 2 * width + BUTTON_GAP;
    const Rect left{Bounds().X + (Bounds().Width - rowWidth) / 2, Bounds().Bottom() - BUTTON_BOTTOM_MARGIN - height,
                    width, height};
    RescanButton.SetArea(left.Translated({width + BUTTON_GAP, 0}));
    EnterSetupButton.SetArea(left);
    UpdateButton.SetArea(AtPost ? Rect{left.X, left.Y - BUTTON_ROW_GAP - height, rowWidth, height} : left);
}

EFI_STATUS FlashDevicePopup::Draw() {
    TRY(PopupList::Draw());
    for (Button* button : ShownButtons()) {
        TRY(button->Draw());
    }
    const int y = UpdateButton.Bounds().Y - SEPARATOR_GAP;
    return CreateLineLayer({Bounds().X + SEPARATOR_LEFT, y}, {Bounds().Right() - SEPARATOR_RIGHT, y}, SEPARATOR_COLOR);
}

EFI_STATUS FlashDevicePopup::HandleAction(ActionRecord& action) {
    const EFI_STATUS status = Route(action);
    if (Choice == Outcome::Update && !ConfirmUpdate()) {
        Choice = Outcome::Open;
    }
    return Choice == Outcome::Open ? status : CLOSE_LOOP;
}

EFI_STATUS FlashDevicePopup::Route(ActionRecord& action) {
    if (action.IsTimer()) {
        TicksSinceDraw = (TicksSinceDraw + 1) % TICKS_PER_DRAW;
        return TicksSinceDraw == 0 ? EFI_SUCCESS : NOT_HANDLED;
    }
    for (Button* button : ShownButtons()) {
        if (Handled(button->HandleAction(action))) {
            return EFI_SUCCESS;
        }
    }
    // Only a click chooses a row: a pointer on its way down to the buttons must not change which image they mean.
    const Rect rows = Rect::At(FirstRow().Origin(), {FirstRow().Width, FirstRow().Height * VisibleCount()});
    if (action.IsPointerIn(rows) && action.Code() == ACTION_POINTER_MOVE) {
        return EFI_SUCCESS;
    }
    if (Handled(PopupList::HandleAction(action))) {
        ShowFocusOn(ON_LIST);
        return EFI_SUCCESS;
    }
    if (!action.IsKey()) {
        return NOT_HANDLED;
    }
    MoveFocus(action.Code());
    return EFI_SUCCESS;
}

void FlashDevicePopup::MoveFocus(ActionCode code) {
    if (code == ACTION_NEXT_ITEM) {
        StepFocus(1, ON_LIST, true);
    } else if ((code == ACTION_LEFT || code == ACTION_RIGHT) && Focus != ON_LIST) {
        StepFocus(code == ACTION_LEFT ? -1 : 1, ON_UPDATE, gPostStatus != POST_STATUS_SETUP);
    }
    ShowFocusOn(Focus);
}

void FlashDevicePopup::StepFocus(int step, FocusPosition first, bool wrap) {
    int position = Focus + step;
    if (position == ON_ENTER_SETUP && !AtPost) {
        position += step;
    }
    if (position >= first && position < FOCUS_POSITIONS) {
        Focus = static_cast<FocusPosition>(position);
    } else if (wrap) {
        Focus = step > 0 ? first : ON_RESCAN;
    }
}

void FlashDevicePopup::ShowFocusOn(FocusPosition position) {
    UpdateButton.SetFocus(position == ON_UPDATE);
    EnterSetupButton.SetFocus(position == ON_ENTER_SETUP);
    RescanButton.SetFocus(position == ON_RESCAN);
}

bool FlashDevicePopup::ConfirmUpdate() const {
    const String question = Format(OwnText(STR_FLASH_CONFIRM), Files[SelectedIndex()].DisplayText());
    return ShowMessageByText(CurrentDialogLook(), Title, question, MSGBOX_TYPE_YES_NO_DEFAULT_NO)
               .value_or(MESSAGE_NO_BUTTON) == MESSAGE_FIRST_BUTTON;
}
