#include "easymode/tiles/dram_info_tile.h"

#include "art/tiles.h"
#include "easymode/easy_page.h"
#include "easymode/easy_settings.h"
#include "easymode/tiles/row_bars.h"
#include "graphics/text_metrics.h"
#include "protocols/easy_mode_strings.h"
#include "strings/easy.h"
#include "strings/questions.h"
#include "strings/tiles.h"
#include "tools/dram/dram_timing_editor.h"
#include "uefi/protocol.h"

namespace {

struct Metrics {
    int SideMargin;
    int BarTransparency;
    FontSize EmptySlotFont;
    FontSize SlotFont;
    // Where the slots end if there are profiles.
    int ProfilesTop;
    FontSize ProfileFont;
    int ProfileBarHeight;
    int ProfileBarGap;
};

constexpr Metrics STANDARD{.SideMargin = 6,
                           .BarTransparency = 70,
                           .EmptySlotFont = {15, 15},
                           .SlotFont = {16, 16},
                           .ProfilesTop = 180,
                           .ProfileFont = {12, 12},
                           .ProfileBarHeight = 25,
                           .ProfileBarGap = 1};
constexpr Metrics WIDE{.SideMargin = 23,
                       .BarTransparency = 80,
                       .EmptySlotFont = {24, 24},
                       .SlotFont = {24, 24},
                       .ProfilesTop = 240,
                       .ProfileFont = {20, 20},
                       .ProfileBarHeight = 35,
                       .ProfileBarGap = 3};

constexpr int LINE_TRANSPARENCY = 65;
constexpr int SLOT_FACE_TRANSPARENCY = 60;
constexpr VerticalGradient SLOT_FACE{0x5A5A5A, 0x000000};
constexpr VerticalGradient SLOT_HOVER_FACE{0xFFC800, 0x000000};
constexpr ButtonPalette SLOT_PALETTE{.Text = 0xE1E1E1, .TextFocus = TILE_TEXT_COLOR};
constexpr UINTN MAX_PROFILE_TEXT = 47;

struct ProfileChoice {
    EFI_STRING_ID Name;
    // A profile's bar has the colour in which these end.
    SwitchColors Colors;
    EFI_STRING_ID Description = NO_STRING;
};

// By the value of the setting.
constexpr ProfileChoice PROFILE_CHOICES[] = {
    {STR_AUTO, PLAIN_SWITCH_COLORS},
    {STR_XMP_PROFILE_1, {{0x629DC4, 0x3F647F}, {0x69A7D3, 0x3F647F}}, STR_BOARD_PROFILE_1},
    {STR_XMP_PROFILE_2, {{0x56ADAD, 0x3F7F7F}, {0x6CD8D8, 0x3F7F7F}}, STR_BOARD_PROFILE_2},
};

String SlotText(int slot) {
    return OwnText(STR_BOARD_SLOT_0 + slot);
}

// Neighbouring slots differ in their shade and in the line under them.
void PaintEmptySlotBar(Surface surface, Rect bar, bool odd) {
    const Color line = odd ? 0x282623 : 0x281E0A;
    TintArea(surface, bar, odd ? 0x4C413A : 0x000000, ForScreen(STANDARD, WIDE).BarTransparency);
    TintArea(surface, {bar.X, bar.Bottom() - 2, bar.Width, 1}, line, LINE_TRANSPARENCY);
    if (odd) {
        DrawHLine(surface, {bar.X, bar.Bottom() - 1}, bar.Width, line);
    } else {
        PaintDottedEdge(surface, bar, line);
    }
}

} // namespace

DramInfoTile::DramInfoTile(Rect area)
    : FramedTile{area, STR_DRAM_INFORMATION, ART_TILE_DRAM}, Selector{area, STR_XMP_PROFILE},
      ProfileCount{GetMemoryProfileCount()} {
    const auto* board = FindProtocol<EasyModeStringsProtocol>();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        Present[slot] = board != nullptr && board->SlotPopulated[slot] != 0;
        SlotButtons[slot].SetPalette(SLOT_PALETTE);
        SlotButtons[slot].MarkButtonClicked();
    }
    Present[SELECTOR] = HasMemoryProfiles();
    // The selector is reached from a slot or by the pointer: without a fitted module the keys have nothing to act on.
    if (const auto first = NextItem(-1, 1); first != SELECTOR) {
        FocusedItem = first;
    }
}

std::optional<int> DramInfoTile::NextItem(int item, int step) const {
    for (item += step; item >= 0 && item < ITEM_COUNT; item += step) {
        if (Present[item]) {
            return item;
        }
    }
    return std::nullopt;
}

EFI_STATUS DramInfoTile::Draw() {
    if (Present[SELECTOR] && (!Frame.IsDrawn() || GetMemoryProfileSelection() != Selection)) {
        TRY(ShowSelection());
    }
    TRY(FramedTile::Draw());
    for (int item = 0; item < ITEM_COUNT; ++item) {
        if (Present[item]) {
            TRY(ButtonOf(item).Draw());
        }
    }
    return EFI_SUCCESS;
}

EFI_STATUS DramInfoTile::ShowSelection() {
    Selection = GetMemoryProfileSelection();
    const ProfileChoice& choice = PROFILE_CHOICES[Selection <= ProfileCount ? Selection : 0];
    return Selector.Show(choice.Name, choice.Colors);
}

void DramInfoTile::PaintContent(Surface surface) {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    const int bottom = Present[SELECTOR] ? metrics.ProfilesTop : surface.Height();
    const RowBars rows{{surface.Width(), bottom}, metrics.SideMargin, 1, SLOT_COUNT, metrics.EmptySlotFont};
    int widest = 0;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        widest = std::max(widest, StringPixelWidth(SlotText(slot), metrics.SlotFont));
    }
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const Rect bar = rows.Bar(slot);
        const Rect box = rows.TextBox(slot, widest);
        const String text = SlotText(slot);
        if (!Present[slot]) {
            PaintEmptySlotBar(surface, bar, slot % 2 != 0);
            PaintText(surface, box, text, metrics.EmptySlotFont, TILE_ABSENT_COLOR);
        } else if (!IsError(BuildSlotButton(slot, surface, bar))) {
            SetButtonCaption(SlotButtons[slot], box.Translated(-bar.Origin()), text, metrics.SlotFont, TEXT_LEFT);
        }
    }
    PaintProfileBars(surface);
}

// The frame shows through the button's faces, so they are built anew whenever it is painted.
EFI_STATUS DramInfoTile::BuildSlotButton(int slot, ConstSurface tile, Rect bar) {
    Button& button = SlotButtons[slot];
    button.SetArea(bar.Translated(Bounds().Origin()));
    TRY(PaintPanelIntoButtonFaces(button, Rect::Of(bar.Extent()), SLOT_FACE, SLOT_HOVER_FACE,
                                  {.To = bar.Height - bar.Height / 4}));
    constexpr BlendMode SHOW_THROUGH{
        .UseColorKey = false, .UseLayerAlpha = true, .Alpha = AlphaOfTransparency(100 - SLOT_FACE_TRANSPARENCY)};
    for (const ButtonFace face : TILE_FACES) {
        BlendLayerInto(button.Face(face), tile, -bar.Origin(), SHOW_THROUGH);
    }
    return EFI_SUCCESS;
}

void DramInfoTile::PaintProfileBars(Surface surface) const {
    const Metrics& metrics = ForScreen(STANDARD, WIDE);
    const int spare = surface.Height() - metrics.ProfilesTop - metrics.ProfileBarHeight - Selector.Bounds().Height;
    const int width = ProfileCount == 1 ? surface.Width() - 2 * metrics.SideMargin
                                        : (surface.Width() - metrics.ProfileBarGap) / 2 - metrics.SideMargin;
    Rect bar{metrics.SideMargin, metrics.ProfilesTop + spare / 3, width, metrics.ProfileBarHeight};
    for (const ProfileChoice& profile : std::span{PROFILE_CHOICES}.subspan(1, ProfileCount)) {
        FillRect(surface, bar, profile.Colors.Normal.Bottom);
        PaintText(surface, bar, OwnText(profile.Description).substr(0, MAX_PROFILE_TEXT), metrics.ProfileFont,
                  TILE_TEXT_COLOR, TEXT_CENTER);
        bar.X += width + metrics.ProfileBarGap;
    }
}

EFI_STATUS DramInfoTile::HandleAction(ActionRecord& action) {
    const EFI_STATUS status = Frame.HandleAction(action);
    const bool handled = action.IsPointer() ? HandlePointer(action) : action.IsKey() && HandleKey(action.Code());
    return handled ? EFI_SUCCESS : status;
}

bool DramInfoTile::HandlePointer(ActionRecord& action) {
    bool handled = false;
    for (int item = 0; item < ITEM_COUNT; ++item) {
        Button& button = ButtonOf(item);
        if (!Present[item] || !Handled(button.HandleAction(action))) {
            continue;
        }
        handled = true;
        // The button that the pointer has left handles the action too.
        if (action.IsPointerIn(button.Bounds())) {
            FocusedItem = item;
        }
        if (button.Clicked) {
            LightOnly(item);
            Activate(item);
            break;
        }
    }
    return handled;
}

bool DramInfoTile::HandleKey(ActionCode code) {
    if (!FocusedItem) {
        return false;
    }
    if (code == ACTION_SELECT) {
        Activate(*FocusedItem);
        return true;
    }
    if (code != ACTION_UP && code != ACTION_DOWN) {
        return false;
    }
    const auto next = NextItem(*FocusedItem, code == ACTION_UP ? -1 : 1);
    if (next) {
        FocusedItem = next;
        LightOnly(next);
    }
    return next.has_value();
}

bool DramInfoTile::SetFocus(bool focus) {
    if (focus != HasFocus) {
        LightOnly(focus ? FocusedItem : std::nullopt);
    }
    return FramedTile::SetFocus(focus);
}

void DramInfoTile::LightOnly(std::optional<int> item) {
    for (int each = 0; each < ITEM_COUNT; ++each) {
        ButtonOf(each).SetState(BUTTON_HOVER, each == item);
    }
}

void DramInfoTile::Activate(int item) {
    if (item == SELECTOR) {
        CycleMemoryProfile();
        return;
    }
    Ignore(RunDramTimingScreen(nullptr, item));
    RefreshEasyPage();
}

void DramInfoTile::CycleMemoryProfile() {
    if (!IsError(SetEditedSetupByte(SETUP_MEMORY_PROFILE, Selection < ProfileCount ? Selection + 1 : 0))) {
        ApplyXmpProfile();
    }
}
