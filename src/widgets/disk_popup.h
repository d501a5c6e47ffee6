// The list of volumes that drops down from the file browser's "Select Disk" button.
#pragma once

#include "storage/volumes.h"
#include "uefi/result.h"
#include "widgets/dialog_look.h"
#include "widgets/file_browser_layout.h"

#include <span>

// Runs over a dimmed screen, and puts the screen back. The index of the chosen volume, or EFI_ABORTED.
Result<int> RunDiskPopup(DialogLook look, const FileBrowserLayout& layout, std::span<const VolumeEntry> volumes);
