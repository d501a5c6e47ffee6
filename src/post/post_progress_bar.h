// The bar on the logo screen with which the platform shows how far POST has come.
#pragma once

#include "uefi/standard_protocols/graphics_output.h"

class PostProgressBar {
public:
    // Keeps the progress made so far, and hides the bar until Show. EFI_INVALID_PARAMETER without steps.
    EFI_STATUS Initialize(UINTN x, UINTN y, UINTN width, UINTN height, UINTN steps);
    // Does nothing before Initialize.
    void Advance();
    // For the power-on screen, once its logo is drawn. It counts as a step.
    void Show();

private:
    void Draw() const;

    UINTN X = 0;
    UINTN Y = 0;
    UINTN Width = 0;
    UINTN Height = 0;
    UINTN StepWidth = 0;
    UINTN FilledWidth = 0;
    bool IsSetUp = false;
    bool IsVisible = false;
};

inline PostProgressBar gPostProgressBar;
