#include "widgets/progress_bar.h"

#include "graphics/graphic_screen_context.h"
#include "graphics/text_bitmap.h"
#include "uefi/format.h"

namespace {

constexpr Color DONE_COLOR = 0xEC271E;
constexpr Color SHEEN_COLOR = 0xAAAAAA;
constexpr Color REMAINING_COLOR = 0xC88080;
constexpr Color TEXT_COLOR = 0xF5F5F5;
// How much of the sheen each band of rows has, from the top down.
constexpr UINT8 SHEEN_BY_BAND[] = {0, 5, 10, 30, 50, 70, 90, 120, 130, 150};
constexpr int BAND_COUNT = std::size(SHEEN_BY_BAND);
constexpr int FONT_REDUCTION = 2;

UINT8 SheenOfRow(int row, int height) {
    int band = BAND_COUNT - 1;
    while (band > 0 && row <= band * (height / BAND_COUNT)) {
        --band;
    }
    return SHEEN_BY_BAND[band];
}

} // namespace

void ProgressBar::SetProgress(UINT32 total, UINT32 done) {
    done = std::min(done, total);
    if (total != Total || done != Done) {
        Total = total;
        Done = done;
        Invalidate();
    }
}

EFI_STATUS ProgressBar::Draw() {
    if (Total == 0) {
        return EFI_ABORTED;
    }
    if (!Drawn || Picture.Pixels.Extent() != Bounds().Extent()) {
        TRY(Paint());
        Drawn = true;
    }
    Picture.Position = Bounds().Origin();
    Picture.Callback = HideLayerOnFlush;
    Picture.Visible = true;
    RaiseLayer(Picture);
    return EFI_SUCCESS;
}

EFI_STATUS ProgressBar::Paint() {
    Picture.Pixels = TRY(AllocatePixels(Bounds().Extent(), REMAINING_COLOR));
    const Surface bar = Picture.Pixels;
    const auto doneWidth = static_cast<int>(UINT64{Done} * bar.Width() / Total);
    for (int row = 0; row < bar.Height(); ++row) {
        bar.Crop({0, row, doneWidth, 1}).FillRgb(BlendPixel(SHEEN_COLOR, DONE_COLOR, SheenOfRow(row, bar.Height())));
    }

    const FontSize screenFont = CurrentLayout().Font;
    const FontSize font{screenFont.Width - FONT_REDUCTION, screenFont.Height - FONT_REDUCTION};
    const TextBitmap text = TRY(RenderText(Format(u"%ld%%", UINT64{Done} * 100 / Total), font, TEXT_COLOR));
    BlendLayerInto(bar, text.Pixels, bar.Bounds().Centered(text.Extent()).Origin(), BLEND_PER_PIXEL);
    return EFI_SUCCESS;
}
