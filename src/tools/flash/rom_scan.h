// The search of all disks for this board's ROM files.
#pragma once

#include "tools/flash/rom_file.h"
#include "tools/flash/rom_format.h"

#include <functional>

struct RomFile {
    RomLocation Location;
    RomVersion Version;
    // Of the image as the search found it: what the user chooses is these bytes, not whatever the path holds later.
    Sha256Digest Digest;

    String DisplayText() const { return FormatRomVersion(Location.Path, Version); }
};

// The newest first, and at most 255. Removable media are searched in their folders too. `onPath` is told of every file
// and folder on the way, and Esc ends the search with what it has found.
std::vector<RomFile> ScanRomFiles(std::span<const EFI_HANDLE> volumes, const std::function<void(StringView)>& onPath);

constexpr UINTN MAX_SHOWN_PATH = 46;

// The path in at most MAX_SHOWN_PATH characters: its start, three dots and its last name. Nothing when those do not
// fit.
std::optional<String> ShortenScannedPath(StringView path);
