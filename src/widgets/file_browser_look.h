// Paints the parts of the file browser that never change.
#pragma once

#include "widgets/button.h"
#include "widgets/file_browser_layout.h"

// The window with its two panels and the label of the name box.
Result<LayerPtr> PaintFileBrowserWindow(const FileBrowserLayout& layout);
// Right of that label.
Rect NameBoxArea(const FileBrowserLayout& layout);

// Gives "Select Disk" its faces and its place.
EFI_STATUS DressDiskButton(Button& button, const FileBrowserLayout& layout);
