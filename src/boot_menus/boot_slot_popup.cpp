#include "boot_menus/boot_slot_popup.h"

#include "art/boot_slots.h"
#include "core/hii_strings.h"
#include "core/screen_buffer.h"
#include "core/text_modes.h"
#include "graphics/fonts.h"
#include "graphics/formatted_text.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/layer_makers.h"
#include "graphics/logo_screen.h"
#include "strings/boot_menus.h"
#include "uefi/format.h"
#include "widgets/graphic_screen.h"
#include "widgets/line_window.h"
#include "widgets/modal_loop.h"

namespace {

// The same at every resolution.
constexpr int VISIBLE_CARDS = 4;
constexpr int CARD_PITCH = 197;
constexpr int CARD_TOP = 250;
constexpr int ARROW_BOTTOM = 476;
constexpr int NAMES_TOP = 486;
constexpr int NAMES_HEIGHT = 50;
constexpr Rect TITLE_AREA{70, 135, 500, 50};
constexpr Point COUNTDOWN_ORIGIN{610, 680};
constexpr int COUNTDOWN_HEIGHT = 35;
constexpr FontSize FONT{18, 18};
constexpr Color TEXT_COLOR = 0xF5F5F5;
constexpr Color BACKGROUND_COLOR = 0x1D1D1D;

// By BootDeviceKind.
constexpr Artwork CARDS[] = {ART_SLOT_CARD_ATA, ART_SLOT_CARD_USB, ART_SLOT_CARD_OPTICAL, ART_SLOT_CARD_UEFI};

const ImageRecord& CardOf(const BootDeviceSlotMirror& slot) {
    return CachedImage(CARDS[slot.Kind < std::size(CARDS) ? slot.Kind : DEVICE_KIND_ATA]);
}

struct Arrow {
    // A click dims the arrow, and each tick brings back a tenth of it.
    void Dim(int tenths) { Alpha = static_cast<UINT8>((10 - tenths) * 255 / 10); }

    Artwork Normal;
    Artwork Lit;
    int Step;
    int FadeTicks;

    bool Hover = false;
    int Fade = 0;
    std::optional<UINT8> Alpha;
};

class BootSlotPopup : public Object {
public:
    BootSlotPopup(std::span<const BootDeviceSlotMirror> slots, UINT8 seconds, int defaultPosition)
        : Chosen{defaultPosition}, Slots{slots}, View{VISIBLE_CARDS, static_cast<int>(slots.size())} {
        Select(defaultPosition);
        if (seconds != 0) {
            SecondsLeft = seconds;
            CountdownEvent =
                CreateTimer(TimerPeriodic, Seconds(1), BootSlotCountdownTick, this, TPL_NOTIFY).value_or(Event{});
            // A countdown that cannot run counts as run out, as the power-on wait does: the machine must still boot.
            if (!CountdownEvent) {
                SecondsLeft = 0;
            }
            SecondsShown = SecondsLeft.load();
            CountingDown = true;
        }
    }

    EFI_STATUS Draw() override {
        CreateBackgroundLayers();
        TRY(CreateImageLayer(CardOrigin(Current), CachedImage(ART_SLOT_FRAME)));
        for (int position = View.TopLine(); position <= View.BottomLine(); ++position) {
            TRY(CreateImageLayer(CardOrigin(position), CardOf(Slots[position])));
            DrawText({CardOrigin(position).X, NAMES_TOP, CARD_PITCH, NAMES_HEIGHT}, Slots[position].Name, TEXT_CENTER);
        }
        DrawText(TITLE_AREA, OwnText(STR_SELECT_BOOT_DRIVE), TEXT_LEFT);
        if (View.TopLine() > 0) {
            TRY(DrawArrow(Arrows.front()));
        }
        if (View.BottomLine() < Count() - 1) {
            TRY(DrawArrow(Arrows.back()));
        }
        if (SecondsShown) {
            const String text = *SecondsShown != 0 ? Format(OwnText(STR_BOOTING_IN_SECONDS), *SecondsShown)
                                                   : OwnText(STR_CONTINUING_NOW);
            DrawText(Rect::At(COUNTDOWN_ORIGIN, {ScreenWidth() - COUNTDOWN_ORIGIN.X, COUNTDOWN_HEIGHT}), text,
                     TEXT_LEFT);
        }
        return EFI_SUCCESS;
    }

    EFI_STATUS HandleAction(ActionRecord& action) override {
        if (action.IsTimer()) {
            return HandleTick();
        }
        if (action.Code() == ACTION_ABORT) {
            return CLOSE_LOOP;
        }
        const EFI_STATUS status = action.IsKey() ? HandleKey(action.Code()) : HandlePointer(action);
        if (Handled(status)) {
            CountingDown = false;
            CountdownEvent.Close();
        }
        return status;
    }

    int Chosen;

private:
    // It may interrupt a drawing, so it only counts.
    static void EFIAPI BootSlotCountdownTick(EFI_EVENT /*event*/, void* popup) {
        auto& seconds = static_cast<BootSlotPopup*>(popup)->SecondsLeft;
        if (seconds != 0) {
            --seconds;
        }
    }

    static int ScreenWidth() { return gGraphicScreenContext->ScreenSize.Width; }

    static void DrawText(Rect area, StringView text, TextFlags alignment) {
        DrawFormattedText(area, text, {FONT, alignment | TEXT_ELLIPSIS, TEXT_COLOR});
    }

    int Count() const { return static_cast<int>(Slots.size()); }
    int Margin() const { return (ScreenWidth() - View.VisibleCount() * CARD_PITCH) / 2; }
    Point CardOrigin(int position) const { return {Margin() + (position - View.TopLine()) * CARD_PITCH, CARD_TOP}; }

    Rect AreaOf(const Arrow& arrow) const {
        const Size size = CachedImage(arrow.Normal).Extent();
        const int marginStart = arrow.Step < 0 ? 0 : ScreenWidth() - Margin();
        return Rect::At({marginStart + (Margin() - size.Width) / 2, ARROW_BOTTOM - size.Height}, size);
    }

    EFI_STATUS DrawArrow(const Arrow& arrow) const {
        const ImageRecord& image = CachedImage(arrow.Hover ? arrow.Lit : arrow.Normal);
        LayerPtr layer =
            TRY(CreateLayer(AreaOf(arrow).Origin(), TRY(PixelBuffer::CopyOf(image.Pixels)), BlendModeOf(image)));
        if (arrow.Hover && arrow.Alpha) {
            layer->Blend.UseLayerAlpha = true;
            layer->Blend.Alpha = *arrow.Alpha;
        }
        AddOneShotLayer(std::move(layer));
        return EFI_SUCCESS;
    }

    void Select(int position) {
        Current = std::clamp(position, 0, Count() - 1);
        View.Reveal(Current);
    }

    EFI_STATUS HandleTick() {
        if (CountingDown && SecondsShown == 0) {
            return CLOSE_LOOP;
        }
        if (CountingDown && SecondsShown != SecondsLeft.load()) {
            SecondsShown = SecondsLeft.load();
            return EFI_SUCCESS;
        }
        for (Arrow& arrow : Arrows) {
            if (arrow.Fade != 0) {
                arrow.Dim(arrow.Fade--);
                return EFI_SUCCESS;
            }
        }
        return NOT_HANDLED;
    }

    EFI_STATUS HandleKey(ActionCode code) {
        if (code == ACTION_SELECT) {
            Chosen = Current;
            return CLOSE_LOOP;
        }
        if (code == ACTION_LEFT || code == ACTION_RIGHT) {
            Select(Current + (code == ACTION_LEFT ? -1 : 1));
        } else if (code == ACTION_HOME || code == ACTION_END) {
            Select(code == ACTION_HOME ? 0 : Count() - 1);
        }
        return EFI_SUCCESS;
    }

    // True if the pointer is on an arrow, or has just left one.
    bool PointAtArrows(const ActionRecord& action) {
        bool concerned = false;
        for (Arrow& arrow : Arrows) {
            const bool inside = View.NeedsScroll() && action.IsPointerIn(AreaOf(arrow));
            concerned = std::exchange(arrow.Hover, inside) || inside || concerned;
            arrow.Alpha.reset();
            if (inside && action.Code() == ACTION_CLICK) {
                arrow.Fade = arrow.FadeTicks;
                arrow.Dim(arrow.Fade);
                Select(Current + arrow.Step);
            }
        }
        return concerned;
    }

    EFI_STATUS HandlePointer(const ActionRecord& action) {
        const bool onArrows = PointAtArrows(action);
        for (int position = View.TopLine(); position <= View.BottomLine(); ++position) {
            if (action.IsPointerIn(Rect::At(CardOrigin(position), CardOf(Slots[position]).Extent()))) {
                Current = position;
                return action.Code() == ACTION_CLICK ? HandleKey(ACTION_SELECT) : EFI_SUCCESS;
            }
        }
        return onArrows ? EFI_SUCCESS : NOT_HANDLED;
    }

    std::span<const BootDeviceSlotMirror> Slots;
    LineWindow View;
    int Current = 0;
    std::array<Arrow, 2> Arrows{{
        {.Normal = ART_SLOT_LEFT, .Lit = ART_SLOT_LEFT_LIT, .Step = -1, .FadeTicks = 5},
        {.Normal = ART_SLOT_RIGHT, .Lit = ART_SLOT_RIGHT_LIT, .Step = 1, .FadeTicks = 3},
    }};
    std::atomic<UINT8> SecondsLeft = 0;
    // Nothing without a countdown.
    std::optional<UINT8> SecondsShown;
    // Both cleared once the user has stopped the countdown.
    bool CountingDown = false;
    Event CountdownEvent;
};

EFI_STATUS CreateBootSlotBackgroundLayer(GraphicScreenContext& screen) {
    screen.BackgroundLayer =
        TRY(CreateLayer({}, TRY(AllocatePixels(screen.ScreenSize, BACKGROUND_COLOR)), BLEND_OPAQUE));
    Layer& background = *screen.BackgroundLayer;
    background.Callback = HideLayerOnFlush;
    BlendImageIntoBackground(background.Pixels, ART_SLOT_BACKGROUND, {});
    AddLayer(background);
    screen.SeedShownBuffer(background.Pixels);
    return EFI_SUCCESS;
}

EFI_STATUS StartBootSlotPopupScreen() {
    StopGraphicScreen();
    SetScreenGrid({MAX_SCREEN_COLUMNS, MAX_SCREEN_ROWS});
    ClearLogoScreen();
    SetConsoleTextMode();
    ClearScreenWithAttribute(DEFAULT_TEXT_ATTRIBUTE);
    TRY(CreateGraphicScreenContext(ScreenExtent::VideoMode));
    gGraphicScreenContext->Layout = &SelectLayoutMetrics(MINIMUM_SCREEN_SIZE);
    TRY(CreateBootSlotBackgroundLayer(*gGraphicScreenContext));
    Ignore(LoadFonts());
    return EFI_SUCCESS;
}

} // namespace

int RunBootSlotPopup(std::span<const BootDeviceSlotMirror> slots, UINT8 seconds, int defaultPosition) {
    int chosen = defaultPosition;
    if (!IsError(StartBootSlotPopupScreen())) {
        StartScreenPointer();
        BootSlotPopup popup{slots, seconds, defaultPosition};
        Ignore(RunModalLoop(popup));
        chosen = popup.Chosen;
        StopPointer();
    }
    StopGraphicScreen();
    ClearLogoScreen();
    return chosen;
}
