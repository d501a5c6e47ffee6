#include "core/pointer.h"

#include "uefi/result.h"

void HidePointer() {
    if (gPointer != nullptr) {
        Ignore(gPointer->Hide(gPointer));
    }
}

void RefreshPointer() {
    if (gPointer == nullptr) {
        return;
    }
    if (!gPointerHidden) {
        Ignore(gPointer->Show(gPointer, 0));
    }
    Ignore(gPointer->Redraw(gPointer));
}
