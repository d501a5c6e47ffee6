// A box with a bar, which its owner fills while it works. Nothing reads the pointer meanwhile, so it has no close
// button.
#pragma once

#include "widgets/message_box.h"

class ProgressBox : public MessageBox {
public:
    static constexpr UINT32 FULL_PERCENT = 100;

    // The content's type is the progress box's own.
    ProgressBox(DialogLook look, MessageBoxContent content);

    // Draws the bar at that many hundredths, at most all, and puts the box on the screen.
    EFI_STATUS Show(UINTN percent);
    UINT32 Percent() const { return Shown; }

private:
    UINT32 Shown = 0;
};
