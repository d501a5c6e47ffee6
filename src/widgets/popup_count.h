// Counts its owner as an open popup, so that the dialogs above it leave the screen sharp.
#pragma once

#include "graphics/popup_backdrop.h"

class PopupCount {
public:
    // For an owner that is counted only once it opens the popup backdrop, which raises the count itself.
    struct Later {};

    PopupCount() { ++gOpenPopupCount; }
    explicit PopupCount(Later /*unused*/) : Counted{false} {}
    PopupCount(const PopupCount&) = delete;
    PopupCount& operator=(const PopupCount&) = delete;
    ~PopupCount() { Release(); }

    bool IsCounted() const { return Counted; }
    // OpenPopupBackdrop has just raised the count for the owner.
    void TakeRaised() { Counted = true; }

    void Release() {
        if (std::exchange(Counted, false) && gOpenPopupCount > 0) {
            --gOpenPopupCount;
        }
    }

private:
    bool Counted = true;
};
