#include "easymode/boot_priority/boot_priority_list.h"

#include "art/boot_priority.h"
#include "core/hii_strings.h"
#include "graphics/formatted_text.h"
#include "graphics/image_files.h"
#include "graphics/layer_makers.h"
#include "graphics/text_metrics.h"
#include "strings/boot_priority.h"

namespace {

constexpr Color TITLE_COLOR = 0x9E724E;
constexpr int HEADER_ICON_MARGIN = 2;

} // namespace

BootPriorityList::BootPriorityList(Rect area, const Layer& tile, std::function<EFI_STATUS()> ownerRedraw)
    : Tile{tile}, OwnerRedraw{std::move(ownerRedraw)}, Lift{area} {
    SetArea(area);
    if (Model.Items.empty()) {
        return;
    }
    const Size margin = GetBootPriorityLayout().Margin;
    const Rect cards{area.X + margin.Width, area.Y + margin.Height, area.Width - 2 * margin.Width,
                     area.Height - 2 * margin.Height};
    MainList = CardList::Create(CardRole::Options, cards, Model.OptionCards()).value_or(nullptr);
    if (MainList) {
        MainList->FocusedIndex = Model.Options.FirstEnabled().value_or(0);
        MainList->TakeOrders(Model.Options);
    }

    BackButton.SetFaces({ART_CARDS_BACK, ART_CARDS_BACK_HOVER});
    BackButton.SetPosition({cards.X, HeaderIconArea().Centered(BackButton.Bounds().Extent()).Y});
    BackButton.SetCallback([this](ActionRecord&) { GoBack(); });
}

BootPriorityState BootPriorityList::State() const {
    if (GroupList) {
        return ChoiceList ? BOOT_PRIORITY_STATE_DEVICE_CHOICE : BOOT_PRIORITY_STATE_GROUP;
    }
    return ChoiceList ? BOOT_PRIORITY_STATE_OPTION_CHOICE : BOOT_PRIORITY_STATE_OPTIONS;
}

CardList* BootPriorityList::ShownList() const {
    if (!MainList || !Model.Options.IsUsable()) {
        return nullptr;
    }
    return ChoiceList ? ChoiceList.get() : &EditedList();
}

bool BootPriorityList::SetFocus(bool focus) {
    if (CardList* list = ShownList(); list != nullptr && !focus) {
        // The drop will go to another tile.
        list->Release();
        BackButton.SetState(BUTTON_HOVER, false);
    }
    return StoreFocus(focus);
}

void BootPriorityList::SyncFromCache() {
    if (!MainList || !Model.SyncFromCache()) {
        return;
    }
    MainList->TakeOrders(Model.Options);
    if (GroupList && Group().Devices.IsUsable()) {
        GroupList->TakeOrders(Group().Devices);
    } else {
        GroupList.reset();
    }
    if (std::exchange(ChoiceList, nullptr)) {
        OpenChoice();
    }
}

EFI_STATUS BootPriorityList::HandleAction(ActionRecord& action) {
    SyncFromCache();
    if (ShownList() == nullptr) {
        return NOT_HANDLED;
    }
    if (!HandleBack(action) && !HandleCards(action)) {
        return NOT_HANDLED;
    }
    if (action.IsKey()) {
        // The key may have changed the view, and the pointer would give the focus to whichever card is now under it.
        ShownList()->WarpPointer();
        BackButton.SetState(BUTTON_HOVER, false);
        return EFI_SUCCESS;
    }
    return ShownList()->DragCount != 0 && !IsError(OwnerRedraw()) ? NOT_HANDLED : EFI_SUCCESS;
}

bool BootPriorityList::HandleBack(ActionRecord& action) {
    if (State() == BOOT_PRIORITY_STATE_OPTIONS) {
        return false;
    }
    if (action.Code() == ACTION_ABORT) {
        GoBack();
        return true;
    }
    return Handled(BackButton.HandleAction(action));
}

bool BootPriorityList::HandleCards(ActionRecord& action) {
    CardList& list = *ShownList();
    if (!Handled(list.HandleAction(action))) {
        return false;
    }
    if (ChoiceList) {
        if (list.ItemClicked) {
            EnableChosenEntry();
        }
        return true;
    }
    list.GiveOrders(EditedOrder());
    EditedOrder().StoreToCache();
    if (list.ItemClicked) {
        OpenFocusedCard();
    }
    return true;
}

void BootPriorityList::OpenFocusedCard() {
    const int index = EditedList().FocusedIndex;
    if (index == EditedOrder().Divider()) {
        OpenChoice();
    } else if (!GroupList && Model.Items[index].Devices.IsUsable()) {
        OpenGroup(index);
    }
}

void BootPriorityList::OpenGroup(int index) {
    GroupIndex = index;
    GroupList = CardList::Create(CardRole::Devices, AreaBelowHeader(), Group().DeviceCards()).value_or(nullptr);
    if (GroupList) {
        GroupList->FocusedIndex = Group().Devices.FirstEnabled().value_or(0);
        GroupList->TakeOrders(Group().Devices);
    }
}

void BootPriorityList::OpenChoice() {
    const std::vector<CardContent> all = EditedCards();
    std::vector<CardContent> disabled;
    for (const int index : EditedOrder().DisabledEntries()) {
        disabled.push_back(all[index]);
    }
    if (!disabled.empty()) {
        ChoiceList = CardList::Create(CardRole::Choices, AreaBelowHeader(), disabled).value_or(nullptr);
    }
}

void BootPriorityList::EnableChosenEntry() {
    CachedOrder& order = EditedOrder();
    const int chosen = order.DisabledEntries()[ChoiceList->FocusedIndex];
    order.Enable(chosen);
    order.StoreToCache();
    GoBack();

    CardList& list = EditedList();
    // The divider has the focus, and goes out of sight when nothing is left behind it.
    const int focused = order.DisabledEntries().empty() ? chosen : order.Divider();
    list.TakeOrders(order);
    list.FocusedIndex = focused;
    list.ScrollToItem(focused);
}

void BootPriorityList::GoBack() {
    (ChoiceList ? ChoiceList : GroupList).reset();
    BackButton.SetState(BUTTON_HOVER, false);
}

Rect BootPriorityList::HeaderIconArea() const {
    const Size icon = CachedImage(LookOf(BootKind::Divider).HeaderIcon).Extent();
    return Rect::At({Bounds().Right() - icon.Width - HEADER_ICON_MARGIN, Bounds().Y}, icon);
}

Rect BootPriorityList::AreaBelowHeader() const {
    const Rect& cards = MainList->Bounds();
    return Rect::FromEdges(cards.X, HeaderIconArea().Bottom(), cards.Right(), Bounds().Bottom());
}

EFI_STATUS BootPriorityList::Draw() {
    SyncFromCache();
    CardList* list = ShownList();
    if (list == nullptr) {
        return EFI_SUCCESS;
    }
    if (!ChoiceList) {
        // The language may have changed, or the first device of a group.
        list->SetTexts(EditedCards());
    }
    if (State() != BOOT_PRIORITY_STATE_OPTIONS) {
        DrawHeader();
    }
    list->HasFocus = HasFocus;
    TRY(list->DrawOver(Tile));
    Lift.Draw(*list, Tile);
    return EFI_SUCCESS;
}

void BootPriorityList::DrawHeader() {
    const BootKindLook& look = LookOf(ChoiceList ? BootKind::Divider : Group().Kind);
    const EFI_STRING_ID choiceTitle = GroupList ? STR_SELECT_BBS_DEVICE : STR_SELECT_BOOT_OPTION;
    Ignore(BackButton.Draw());
    DrawTitle(OwnText(ChoiceList ? choiceTitle : look.Title));
    Ignore(CreateImageLayer(HeaderIconArea().Origin(), CachedImage(look.HeaderIcon)));
}

void BootPriorityList::DrawTitle(StringView title) const {
    const FontSize font = GetBootPriorityLayout().TitleFont;
    const Rect& back = BackButton.Bounds();
    const int left = back.Right() + font.Width / 2;
    const int width = Bounds().Right() - HeaderIconArea().Width - left;
    const int lines = CountWrappedLines(title, font, width);
    const int height = font.LinePitch() * lines;
    // A single line has its font height centred on the back button, a block of lines its whole height.
    const int top = back.Y + (back.Height - (lines > 1 ? height : font.Height)) / 2;
    DrawFormattedText({left, top, width, height}, title, {font, TEXT_LEFT | TEXT_WRAP, TITLE_COLOR});
}
