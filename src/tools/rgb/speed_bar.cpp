#include "tools/rgb/speed_bar.h"

#include "art/rgb.h"
#include "graphics/image_files.h"

EFI_STATUS RgbSpeedBar::Initialize() {
    Thumb.SetFaces({ART_RGB_SPEED_THUMB, ART_RGB_SPEED_THUMB_HOVER, ART_RGB_SPEED_THUMB_PRESSED});
    Thumb.MarkButtonClicked();
    ShowSpeed();
    return Track.Load(ART_RGB_SPEED_TRACK, Layout.Track);
}

int RgbSpeedBar::PixelsPerStep() const {
    const RgbEffect& effect = Lighting.Effect();
    return std::max(Layout.TrackLength / std::max(effect.MaximumSpeed - effect.MinimumSpeed, 1), 1);
}

void RgbSpeedBar::PlaceThumb(int x) {
    Thumb.SetPosition({x - Layout.HalfThumb + 1, Layout.Track.Y});
}

void RgbSpeedBar::ShowSpeed() {
    PlaceThumb(TrackStart() + 1 + (Lighting.Speed() - 1) * PixelsPerStep());
}

EFI_STATUS RgbSpeedBar::Draw() {
    Track.Show();
    if (Lighting.LedsOn()) {
        TRY(DrawFill());
    }
    return Thumb.Draw();
}

EFI_STATUS RgbSpeedBar::DrawFill() const {
    const bool lit = Thumb.Is(BUTTON_HOVER);
    const ImageRecord& start = CachedImage(lit ? ART_RGB_SPEED_FILL_START_HOVER : ART_RGB_SPEED_FILL_START);
    const ImageRecord& middle = CachedImage(lit ? ART_RGB_SPEED_FILL_HOVER : ART_RGB_SPEED_FILL);
    if (middle.IsEmpty()) {
        return EFI_SUCCESS;
    }
    const int speed = Lighting.Speed();
    const int length = speed >= Lighting.Effect().MaximumSpeed ? Layout.TrackLength : speed * PixelsPerStep();
    LayerPtr fill = TRY(CreateLayer({TrackStart(), Layout.Track.Y, length, middle.Height()}, BLEND_PER_PIXEL));
    fill->Pixels.View().Copy(start.Pixels);
    for (int x = start.Width(); x < length; x += middle.Width()) {
        fill->Pixels.View().Copy(middle.Pixels, {x, 0});
    }
    AddOneShotLayer(std::move(fill));
    return EFI_SUCCESS;
}

EFI_STATUS RgbSpeedBar::HandleAction(ActionRecord& action) {
    if (!Lighting.Effect().HasSpeed) {
        return NOT_HANDLED;
    }
    if (!Grab.Drags(Thumb, action)) {
        return Thumb.HandleAction(action);
    }
    if (action.Pointer.Moved) {
        const int offset = std::clamp(action.Pointer.Position.X - TrackStart(), 0, Layout.TrackLength);
        Lighting.SetSpeed(std::min((offset + 1) / PixelsPerStep() + 1, Lighting.Effect().MaximumSpeed));
        PlaceThumb(TrackStart() + offset);
    }
    return EFI_SUCCESS;
}
