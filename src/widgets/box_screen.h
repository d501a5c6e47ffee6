// Other drivers ask for boxes at any time, also while no graphic screen is up. For as long as one of these lives there
// is a screen: the running one, or else an overlay on what the display shows, which lasts until its last popup closes.
#pragma once

#include "uefi/status.h"

class BoxScreen {
public:
    BoxScreen();
    BoxScreen(const BoxScreen&) = delete;
    BoxScreen& operator=(const BoxScreen&) = delete;
    ~BoxScreen();

    // An error if there is no screen after all.
    EFI_STATUS Status() const { return StartStatus; }

private:
    EFI_STATUS StartStatus;
};
