#include "post/post_progress_bar.h"

#include "core/post_state.h"
#include "graphics/graphics_output.h"

namespace {

constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL BLACK{};
constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL GREY{0xC0, 0xC0, 0xC0, 0};
constexpr UINTN FRAME = 2;

// The display refuses an area that is empty or does not lie on the screen.
void Fill(EFI_GRAPHICS_OUTPUT_BLT_PIXEL color, UINTN x, UINTN y, UINTN width, UINTN height) {
    Ignore(gGraphicsOutput->Blt(gGraphicsOutput, &color, EfiBltVideoFill, 0, 0, x, y, width, height, 0));
}

} // namespace

EFI_STATUS PostProgressBar::Initialize(UINTN x, UINTN y, UINTN width, UINTN height, UINTN steps) {
    if (steps == 0) {
        return EFI_INVALID_PARAMETER;
    }
    X = x;
    Y = y;
    StepWidth = width / steps;
    Width = StepWidth * steps;
    Height = height;
    IsSetUp = true;
    IsVisible = false;
    return EFI_SUCCESS;
}

void PostProgressBar::Advance() {
    if (!IsSetUp) {
        return;
    }
    FilledWidth += StepWidth;
    // Drawn on the logo alone: the text screen and setup do not leave room for it.
    if (IsVisible && FilledWidth <= Width && gLogoScreenShown && gGraphicsOutput != nullptr) {
        Draw();
    }
}

void PostProgressBar::Show() {
    IsVisible = true;
    Advance();
}

void PostProgressBar::Draw() const {
    Fill(BLACK, X, Y, Width, Height);
    Fill(GREY, X, Y, FilledWidth, Height);
    if (Width >= FRAME && Height >= FRAME) {
        Fill(GREY, X, Y, Width, FRAME);
        Fill(GREY, X, Y + Height - FRAME, Width, FRAME);
        Fill(GREY, X, Y, FRAME, Height);
        Fill(GREY, X + Width - FRAME, Y, FRAME, Height);
    }
}
