#include "easymode/easy_page.h"

#include "art/easy.h"
#include "easymode/cpu_quick_oc.h"
#include "easymode/easy_hot_keys.h"
#include "easymode/easy_settings.h"
#include "graphics/compositor.h"
#include "widgets/graphic_screen.h"

#include <ranges>

namespace {

// Beside a picture that is smaller than the screen.
constexpr Color PLAIN_BACKGROUND = 0x08090B;

std::optional<UINTN> Neighbour(const EasyNavRecord& record, ActionCode code) {
    switch (code) {
    case ACTION_UP:
        return record.Up;
    case ACTION_DOWN:
        return record.Down;
    case ACTION_LEFT:
        return record.Left;
    case ACTION_RIGHT:
        return record.Right;
    case ACTION_NEXT_ITEM:
        return record.Tab;
    default:
        return std::nullopt;
    }
}

// The page is shared out by what the board offers at the first showing, and stays so until the next boot.
DashboardFeatures FeaturesOfThisBoot() {
    static std::optional<DashboardFeatures> decided;
    if (!decided) {
        decided = DashboardFeatures{.CpuQuickOc = IsCpuQuickOcSupported(), .MemoryProfiles = HasMemoryProfiles()};
    }
    return *decided;
}

} // namespace

Result<std::unique_ptr<Object>> EasyModePage::Create() {
    auto page = TRY(TryMake<EasyModePage>());
    TRY(page->LayBackground());
    page->Tiles = TRY(CreateTiles(ArrangeTiles(gGraphicScreenContext->ScreenSize, page->Features), page->Features));
    return std::unique_ptr<Object>{std::move(page)};
}

EasyModePage::EasyModePage() : Features{FeaturesOfThisBoot()}, OuterPage{std::exchange(gEasyModePage, this)} {}

EasyModePage::~EasyModePage() {
    gEasyModePage = OuterPage;
    if (!SavedBackground.IsEmpty()) {
        gGraphicScreenContext->BackgroundLayer->Pixels = std::move(SavedBackground);
    } else if (HasLaidBackground) {
        PaintSetupBackground(gGraphicScreenContext->BackgroundLayer->Pixels);
    }
}

EFI_STATUS EasyModePage::LayBackground() {
    const EasyModeLayout& layout = GetEasyModeLayout();
    PixelBuffer picture = TRY(AllocatePixels(gGraphicScreenContext->ScreenSize, PLAIN_BACKGROUND));
    BlendImageIntoBackground(picture, ART_EASY_BACKGROUND, {});
    BlendImageIntoBackground(picture, ART_EASY_TITLE, layout.TitlePosition);
    if (!Features.MemoryProfiles) {
        BlendImageIntoBackground(picture, ART_NO_PROFILE, layout.NoProfilePosition);
    }
    PixelBuffer found = std::exchange(gGraphicScreenContext->BackgroundLayer->Pixels, std::move(picture));
    if (OuterPage != nullptr) {
        SavedBackground = std::move(found);
    }
    HasLaidBackground = true;
    RepaintFromBackground();
    return EFI_SUCCESS;
}

auto EasyModePage::PresentTiles() const {
    return Tiles | std::views::filter([](const auto& tile) { return tile != nullptr; });
}

EasyTile* EasyModePage::TileWithPopup() const {
    const auto* found = std::ranges::find_if(Tiles, [](const auto& tile) { return tile && tile->PopupOpen; });
    return found != Tiles.end() ? found->get() : nullptr;
}

EFI_STATUS EasyModePage::Draw() {
    const auto ticked = std::exchange(TickedTiles, {});
    if (EasyTile* modal = TileWithPopup()) {
        return modal->Draw();
    }
    if (ticked.none() || RedrawBackground || Balloon.IsShown()) {
        return DrawAllTiles();
    }
    for (UINTN index = 0; index < Tiles.size(); ++index) {
        if (ticked[index]) {
            TRY(Tiles[index]->Draw());
        }
    }
    return EFI_SUCCESS;
}

EFI_STATUS EasyModePage::DrawAllTiles(bool withBalloon) {
    if (std::exchange(RedrawBackground, false)) {
        CreateBackgroundLayers();
    }
    Balloon.Wipe();
    for (const auto& tile : PresentTiles()) {
        if (tile->Draw() == EFI_OUT_OF_RESOURCES) {
            return EFI_OUT_OF_RESOURCES;
        }
    }
    if (const auto& tile = Tiles[FocusTile]; withBalloon && tile && tile->HasFocus && tile->BalloonText != NO_STRING) {
        Ignore(Balloon.Draw(tile->Bounds(), OwnText(tile->BalloonText)));
    }
    return EFI_SUCCESS;
}

void EasyModePage::GiveBackTilePictures() {
    for (const auto& tile : PresentTiles()) {
        tile->GiveBackPicture();
    }
}

void EasyModePage::HideBalloon() {
    if (Balloon.IsShown() && !IsError(DrawAllTiles(false))) {
        ComposeAndFlush();
    }
}

void EasyModePage::Refresh() {
    for (const auto& tile : PresentTiles()) {
        tile->Refresh();
    }
    RedrawBackground = true;
}

EFI_STATUS EasyModePage::HandleAction(ActionRecord& action) {
    if (EasyTile* modal = TileWithPopup()) {
        return modal->HandleAction(action);
    }
    const bool handled = (action.IsPointer() && HandlePointer(action)) ||
                         (action.IsKey() && (HandleKey(action) || RunEasyHotKey(action))) ||
                         (action.IsTimer() && HandleTick());
    return handled ? EFI_SUCCESS : NOT_HANDLED;
}

bool EasyModePage::SetFocusOnTile(UINTN index) {
    if (!Tiles[index] || !Tiles[index]->SetFocus(true)) {
        return false;
    }
    for (const auto& tile : PresentTiles()) {
        if (tile != Tiles[index]) {
            tile->SetFocus(false);
        }
    }
    FocusTile = index;
    return true;
}

// Every tile under the pointer is offered the action in turn, until one consumes it.
bool EasyModePage::HandlePointer(ActionRecord& action) {
    const bool isBack = action.Code() == ACTION_ABORT;
    bool taken = false;
    bool handled = false;
    for (UINTN index = 0; index < Tiles.size(); ++index) {
        if (Tiles[index] && action.IsPointerIn(Tiles[index]->Bounds())) {
            const bool hadFocus = Tiles[index]->HasFocus;
            if (SetFocusOnTile(index)) {
                taken = true;
                handled = Handled(Tiles[index]->HandleAction(action)) || !hadFocus || handled;
            }
        }
    }
    if (taken) {
        return handled || isBack;
    }
    const auto& focused = Tiles[FocusTile];
    if (focused && focused->HasFocus) {
        focused->SetFocus(false);
        return true;
    }
    return isBack;
}

bool EasyModePage::HandleKey(ActionRecord& action) {
    if (const auto& tile = Tiles[FocusTile]; tile && tile->HasFocus && Handled(tile->HandleAction(action))) {
        return true;
    }
    const auto next = Neighbour(NavigationTable(Features)[FocusTile], action.Code());
    if (next) {
        SetFocusOnTile(*next);
    }
    return next.has_value();
}

bool EasyModePage::HandleTick() {
    const bool slow = --RefreshCountdown == 0;
    if (slow) {
        RefreshCountdown = TICKS_PER_REFRESH;
    }
    for (UINTN index = 0; index < Tiles.size(); ++index) {
        TickedTiles[index] = Tiles[index] && (slow ? Tiles[index]->SlowTick() : Tiles[index]->Tick());
    }
    return TickedTiles.any();
}

void HideEasyHelpBalloon() {
    if (gEasyModePage != nullptr) {
        gEasyModePage->HideBalloon();
    }
}

void RefreshEasyPage() {
    if (gEasyModePage != nullptr) {
        gEasyModePage->Refresh();
        Ignore(gEasyModePage->Draw());
        ComposeAndFlush();
    }
}
