/*
 * Draws an image file on the power-on screen and plays GIFs by timer. The first picture is drawn
 * at once; if it has a delay, file and decoder move into an animation that the list owns. Each
 * tick then advances the decoder, draws the painted area and sets the timer again. The ticks share
 * the list with the code that starts and clears animations, which raises the task priority to
 * ANIMATION_TPL while changing it.
 */
#include "graphics/logo_screen.h"

#include "core/post_state.h"
#include "graphics/boot_graphics_table.h"
#include "graphics/codecs/decode_image.h"
#include "graphics/codecs/gif.h"
#include "graphics/graphic_screen_context.h"
#include "graphics/graphics_output.h"
#include "graphics/video_modes.h"
#include "uefi/event.h"

#include <vector>

namespace {

struct GifAnimation {
    Buffer<> File;
    // Reads from `File`.
    GifDecoder Decoder;
    ImagePosition Position;
    // Members are destroyed from the last to the first: the timer goes before the decoder that its
    // tick uses, and the decoder before the file it reads.
    Event Timer;
};

constexpr UINT64 PAUSE_UNDER_BOX = Milliseconds(100);

// The ticks may empty it, so it is touched only at their level.
constexpr EFI_TPL ANIMATION_TPL = TPL_NOTIFY;
constinit std::vector<std::unique_ptr<GifAnimation>> gGifAnimations;

void ArmForNextFrame(GifAnimation& animation) {
    // A relative timer fires once, so each frame sets it with its own delay. If that fails, the
    // animation stays in the list and stands still.
    if (IsError(animation.Timer.SetTimer(TimerRelative, Milliseconds(animation.Decoder.DelayMs())))) {
        animation.Timer.Close();
    }
}

void EFIAPI GifAnimationTick(EFI_EVENT /*event*/, void* context) {
    if (IsPastPostScreen()) {
        // A graphic screen has taken the logo's place, and would not draw itself again.
        if (gGraphicScreenContext != nullptr) {
            gGifAnimations.clear();
        } else {
            ClearLogoScreen();
        }
        // The list has been emptied, and with it went the animation that `context` points to, so
        // nothing may use it now.
        return;
    }
    auto& animation = *static_cast<GifAnimation*>(context);
    if (gGraphicScreenContext != nullptr) {
        // A box stands over the logo, which holds still until it has gone.
        Ignore(animation.Timer.SetTimer(TimerRelative, PAUSE_UNDER_BOX));
        return;
    }
    const EFI_STATUS status = animation.Decoder.Advance();
    // Drawn even if the decoder failed. The timer is then not set again, and the animation stops
    // at this picture.
    BltImageToScreen(animation.Decoder.Picture(), animation.Position, animation.Decoder.PaintedArea());
    if (!IsError(status)) {
        ArmForNextFrame(animation);
    }
}

EFI_STATUS StartGifAnimation(Buffer<> file, GifDecoder decoder, ImagePosition position) {
    if (IsSetupRequested()) {
        ClearLogoScreen();
        return EFI_ABORTED;
    }
    auto animation = TRY(TryMake<GifAnimation>(std::move(file), std::move(decoder), position));
    // The event keeps the plain address of the animation, which stays the same when its pointer
    // moves into the list.
    animation->Timer =
        TRY(Event::Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, ANIMATION_TPL, GifAnimationTick, animation.get()));
    // Keeps ticks out while the list grows and until the new animation is armed.
    const TplGuard guard{ANIMATION_TPL};
    ArmForNextFrame(*gGifAnimations.emplace_back(std::move(animation)));
    return EFI_SUCCESS;
}

void MakeRoomFor(Size picture) {
    // An unknown resolution counts as the picture's own size, so the mode is left alone.
    if (!Rect::Of(GetGraphicsResolution().value_or(picture)).Contains(Rect::Of(picture))) {
        Ignore(SetNearestGraphicsMode(picture));
    }
}

DrawnImage Draw(ConstSurface picture, Rect part, ImagePosition position, bool allowModeChange) {
    if (allowModeChange) {
        // Has to come before the drawing, which must use the resolution of the new mode.
        MakeRoomFor(picture.Extent());
    }
    return {.Extent = picture.Extent(), .Area = BltImageToScreen(picture, position, part)};
}

Result<GifDecoder> DecodeLogoGif(Bytes file) {
    DecodeFailure failure;
    Result<GifDecoder> decoder = DecodeGif(file, 0, failure);
    if (!decoder) {
        ReportUndecodedImage("GIF", failure, decoder.error());
    }
    return decoder;
}

Result<DrawnImage> DrawGif(Buffer<> file, ImagePosition position, bool allowModeChange) {
    GifDecoder decoder = TRY(DecodeLogoGif(file));
    DrawnImage drawn = Draw(decoder.Picture(), decoder.PaintedArea(), position, allowModeChange);
    drawn.IsAnimated = decoder.IsAnimated();
    if (decoder.DelayMs() != 0) {
        // The decoder is moved away here, so `drawn` has taken what it needs from it beforehand.
        // If the animation cannot start, the call still succeeds.
        Ignore(StartGifAnimation(std::move(file), std::move(decoder), position));
    }
    return drawn;
}

} // namespace

Result<DrawnImage> DrawImageOnScreen(Buffer<> file, ImagePosition position, bool allowModeChange) {
    LocateGraphicsOutput();
    TRY(GetGraphicsResolution());
    if (IsGif(file)) {
        return DrawGif(std::move(file), position, allowModeChange);
    }
    const ImageRecord image = TRY(DecodeImageOrBmp(file));
    return Draw(image.Pixels, image.Pixels.Bounds(), position, allowModeChange);
}

void ClearAnimatedLogo() {
    if (!gGifAnimations.empty()) {
        ClearLogoScreen();
    }
}

void ClearLogoScreen() {
    {
        // No tick may run while its animation is being freed. The inner scope lowers the priority
        // again before the screen is cleared.
        const TplGuard guard{ANIMATION_TPL};
        gGifAnimations.clear();
    }
    ClearGraphicsScreen();
    Ignore(InvalidateBgrt());
}
