#include "easymode/favorites/favorite_buttons.h"

#include "art/favorites.h"
#include "core/hii_strings.h"
#include "easymode/easy_layout.h"
#include "easymode/favorites/favorites.h"
#include "easymode/tile_painting.h"
#include "strings/favorites.h"
#include "ui/backdrop.h"
#include "widgets/graphic_screen.h"

namespace {

constexpr Color TAB_TEXT = 0xC8C8C8;
constexpr Color TAB_TEXT_LIT = 0xFFA3A3;

// The tab and the patch of background under it end where the button for easy mode begins.
struct FavoriteLayout {
    int Top;
    Size Patch;
    // From the corner of the tab.
    Rect TextBox;
    Point Toggle;
    FontSize Font;
};

constexpr FavoriteLayout gFavoriteLayout1024{
    .Top = 84, .Patch = {188, 44}, .TextBox = {62, 13, 115, 20}, .Toggle = {34, 9}, .Font = {14, 14}};
constexpr FavoriteLayout gFavoriteLayoutWide{
    .Top = 100, .Patch = {310, 44}, .TextBox = {85, 15, 200, 22}, .Toggle = {50, 12}, .Font = {22, 22}};

class FavoriteButtons : public ScreenPart {
public:
    FavoriteButtons();

    void Draw();
    EFI_STATUS HandleAction(ActionRecord& action);

private:
    Point CornerFor(int width) const { return {GetEasyModeLayout().SwitchButtonPosition.X - width, Layout.Top}; }

    const FavoriteLayout& Layout = ForScreen(gFavoriteLayout1024, gFavoriteLayoutWide);
    Backdrop Patch{Rect::At(CornerFor(Layout.Patch.Width), Layout.Patch)};
    Button Tab;
    Button Toggle;
};

FavoriteButtons::FavoriteButtons() {
    Tab.SetDimensions(Layout.Patch);
    Tab.SetFaces({ART_FAVORITES_TAB, ART_FAVORITES_TAB_HOVER, ART_FAVORITES_TAB_CHOSEN});
    Tab.SetPosition(CornerFor(Tab.Bounds().Width));
    Tab.SetCallback([](ActionRecord&) { ToggleFavoritePage(); });

    Toggle.SetFaces({ART_FAVORITE_UNMARKED, ART_FAVORITE_MARKED});
    Toggle.SetPosition(Tab.Bounds().Origin() + Layout.Toggle);
    Toggle.SetCallback([](ActionRecord&) { ToggleFavorite(); });
}

void FavoriteButtons::Draw() {
    Patch.Draw();

    const bool chosen = IsFavoritesPageShown();
    Tab.SetState(BUTTON_PRESSED, chosen);
    Tab.SetPalette({.Text = chosen ? TAB_TEXT_LIT : TAB_TEXT, .TextFocus = TAB_TEXT_LIT});
    SetButtonCaption(Tab, Layout.TextBox, OwnText(STR_MY_FAVORITE), Layout.Font, TEXT_LEFT);
    Ignore(Tab.Draw());

    // The star's second face stands for the mark, and not for the pointer.
    if (const FavoriteState state = FavoriteStateOfFocusedQuestion(); state != FavoriteState::NotListed) {
        Toggle.SetState(BUTTON_HOVER, state == FavoriteState::Marked);
        Ignore(Toggle.Draw());
    }
}

EFI_STATUS FavoriteButtons::HandleAction(ActionRecord& action) {
    // The star keeps its place while it is not drawn, so that a click there never changes the page instead.
    const bool onStar = action.Code() != ACTION_POINTER_MOVE && action.IsPointerIn(Toggle.Bounds());
    return onStar ? Toggle.HandleAction(action) : Tab.HandleAction(action);
}

FavoriteButtons* ButtonsOfScreen() {
    return AreFavoritesOffered() ? PartOfScreen<FavoriteButtons>().value_or(nullptr) : nullptr;
}

} // namespace

void DrawFavoriteButtons() {
    if (FavoriteButtons* buttons = ButtonsOfScreen()) {
        buttons->Draw();
    }
}

EFI_STATUS HandleFavoriteButtonsAction(ActionRecord& action) {
    FavoriteButtons* buttons = ButtonsOfScreen();
    return buttons != nullptr ? buttons->HandleAction(action) : NOT_HANDLED;
}
