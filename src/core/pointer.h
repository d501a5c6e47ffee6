// The mouse cursor, for code that writes to the screen without the compositor. Without a pointer these do nothing.
#pragma once

#include "protocols/mouse_pointer.h"

// Null unless a graphic screen has started the pointer.
inline MousePointerProtocol* gPointer = nullptr;
// While it is set, RefreshPointer does not bring a hidden cursor back.
inline bool gPointerHidden = false;

void HidePointer();
// Draws the cursor again after the screen has been written over.
void RefreshPointer();
