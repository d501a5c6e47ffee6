// Counts its owner as an open popup, so that the dialogs above it leave the screen sharp.
#pragma once

#include "graphics/popup_backdrop.h"

class PopupCount {
public:
    PopupCount() { ++gOpenPopupCount; }
    PopupCount(const PopupCount&) = delete;
    PopupCount& operator=(const PopupCount&) = delete;
    ~PopupCount() { Release(); }

    void Release() {
        if (std::exchange(Counted, false) && gOpenPopupCount > 0) {
            --gOpenPopupCount;
        }
    }

private:
    bool Counted = true;
};
