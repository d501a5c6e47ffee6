#include "tools/rgb/rgb_led_screen.h"

#include "art/rgb.h"
#include "core/hii_strings.h"
#include "graphics/gradients.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/text_layers.h"

namespace {

constexpr Color LEFT_EDGE = 0x333537;
constexpr Color BEHIND_BOARD = 0x0E1214;
constexpr Color RIGHT_OF_BOARD = 0x18191A;
constexpr Color BEHIND_CONTROLS = 0x0E0F0F;
constexpr Color HINT_COLOR = 0xC8C8C8;

std::array<UINT8, RGB_ZONE_COUNT> ZoneNumbers(const RgbBoardTable& board) {
    std::array<UINT8, RGB_ZONE_COUNT> numbers{};
    std::ranges::transform(board.Zones, numbers.begin(), &RgbZoneDescriptor::Number);
    return numbers;
}

void PaintBand(Surface face, int x, int width, Color start, Color end) {
    PaintHorizontalGradient(face, {x, 0, width, face.Height()}, {.Start = start, .End = end, .WholeArea = true});
}

void PaintPicture(Surface face, const Artwork& picture, Point at) {
    if (const auto image = LoadImageByGuid(picture)) {
        BlitRectToSurface(face, image->Pixels, at, image->HasAlpha);
    }
}

} // namespace

RgbLedScreen::RgbLedScreen(const LedControllerProtocol& controller)
    : Layout{SelectRgbLayout()}, Lighting{controller, ZoneNumbers(SelectRgbBoardTable())} {
    Effects.OnListClosed = [this] { Stale |= REGION_PANEL; };
}

EFI_STATUS RgbLedScreen::Open() {
    // A screen that is larger than the layout would show the rest of the page around it.
    SetArea(Rect::Of(Layout.Panel).Union(gGraphicScreenContext->Bounds()));
    Style = PANEL_BUTTON_PLAIN_FACE | PANEL_BUTTON_SOLID;
    SetColors({FaceColors::Plain(BEHIND_CONTROLS, HINT_COLOR)});
    SetFaces(1);
    const Surface face = Face(ButtonFace::Normal);
    if (face.IsEmpty()) {
        return EFI_OUT_OF_RESOURCES;
    }
    TRY(PaintFace(face));

    TRY(Picker.Initialize(face));
    TRY(Effects.Initialize());
    TRY(Board.Initialize(face));
    TRY(BehindEffects.CutFrom(face, Layout.Effects.Area));
    return BehindSelector.CutFrom(face, Selector.Area());
}

EFI_STATUS RgbLedScreen::PaintFace(Surface face) const {
    const auto [left, middle, right] = Layout.BandWidths;
    PaintBand(face, 0, left, LEFT_EDGE, BEHIND_BOARD);
    face.Crop({left, 0, middle, face.Height()}).Fill(BEHIND_BOARD);
    PaintBand(face, left + middle, right, BEHIND_BOARD, RIGHT_OF_BOARD);
    PaintPicture(face, ART_RGB_TRIM, {});
    PaintPicture(face, ART_RGB_LOGO, Layout.Logo);
    return RenderTextBuffer(face.Crop(Layout.Hint), OwnText(STR_RGB_HINT),
                            {Layout.HintFont, TEXT_LEFT | TEXT_TOP | TEXT_ELLIPSIS | TEXT_BLEND, HINT_COLOR});
}

EFI_STATUS RgbLedScreen::Draw() {
    const UINT32 stale = std::exchange(Stale, 0);
    if ((stale & REGION_PANEL) != 0) {
        TRY(PanelButton::Draw());
    }
    if ((stale & REGION_COLORS) != 0) {
        TRY(Picker.Draw());
    }
    if ((stale & REGION_BOARD) != 0) {
        BehindSelector.Show();
        TRY(Board.Draw());
        TRY(Selector.Draw());
    } else if ((stale & REGION_ZONES) != 0) {
        TRY(Board.DrawZones());
    }
    if ((stale & REGION_EFFECTS) != 0) {
        BehindEffects.Show();
        TRY(Effects.Draw());
    }
    return EFI_SUCCESS;
}

EFI_STATUS RgbLedScreen::HandleAction(ActionRecord& action) {
    if (action.IsTimer()) {
        // Nothing of the screen is stale, but the loop then keeps the clock running.
        return EFI_SUCCESS;
    }
    Grab.Observe(action);
    const UINT32 choices = Lighting.Choices();
    const EFI_STATUS status = Route(action);
    if (Lighting.Choices() != choices) {
        Picker.ShowColor(Lighting.CurrentZone().Light);
        Effects.ShowSpeed();
    }
    return status == NOT_HANDLED && action.Code() == ACTION_ABORT ? CLOSE_LOOP : status;
}

EFI_STATUS RgbLedScreen::Route(ActionRecord& action) {
    const ActionCode code = action.Code();
    EFI_STATUS result = NOT_HANDLED;
    // A movement or a step of a drag changes only its own region, and perhaps the zones' lights (see below); anything
    // else may change them all.
    const bool steps = code == ACTION_POINTER_MOVE || code == ACTION_DRAG;
    const auto offer = [&](Object& part, Region region) {
        const bool moves = code == ACTION_POINTER_MOVE;
        const EFI_STATUS status = result == NOT_HANDLED || moves ? part.HandleAction(action) : NOT_HANDLED;
        if (status != NOT_HANDLED) {
            result = status;
            Stale |= steps ? region : region | REGION_CONTROLS;
        }
    };
    const std::vector<RgbZoneRecord> zones{Lighting.Zones().begin(), Lighting.Zones().end()};

    const int speed = Lighting.Speed();
    offer(Picker, REGION_COLORS);
    // A new colour brings back the effect's default speed.
    if (Lighting.Speed() != speed) {
        Effects.ShowSpeed();
        Stale |= REGION_EFFECTS;
    }
    offer(Effects, REGION_EFFECTS);
    offer(Selector, REGION_BOARD);
    // The open list lies over the board.
    if (result == NOT_HANDLED || !Selector.IsOpen()) {
        offer(Board, REGION_BOARD);
    }
    StaleZones(zones);
    return result;
}

// A new colour shows only on its zones. A zone that goes on or off changes the rest of the board too.
void RgbLedScreen::StaleZones(std::span<const RgbZoneRecord> before) {
    const std::span after = Lighting.Zones();
    if (!std::ranges::equal(before, after, {}, &RgbZoneRecord::On, &RgbZoneRecord::On)) {
        Stale |= REGION_BOARD;
    } else if (!std::ranges::equal(before, after, {}, &RgbZoneRecord::Light, &RgbZoneRecord::Light)) {
        // The zones alone would be painted over an open list.
        Stale |= Selector.IsOpen() ? REGION_BOARD : REGION_ZONES;
    }
}
