// Pictures that are stored as files of the firmware volumes.
#pragma once

#include "graphics/artwork.h"
#include "graphics/image.h"

#include <vector>

// EFI_NOT_FOUND without the file, or the decoder's error. Of an animation it gives the first picture.
Result<ImageRecord> LoadImageByGuid(const EFI_GUID& file);
// The rendition for the current layout.
Result<ImageRecord> LoadImageByGuid(const Artwork& artwork);

class ImageCache {
public:
    // Empty if the picture cannot be loaded. It stays where it is as long as the cache does.
    const ImageRecord& Get(const EFI_GUID& file);

private:
    struct Entry {
        EFI_GUID File;
        ImageRecord Image;
    };
    std::vector<std::unique_ptr<Entry>> Entries;
};

// From the cache of the graphic screen: decoded once, and valid until the screen stops. Empty if the picture is missing
// or there is no screen.
const ImageRecord& CachedImage(const EFI_GUID& file);
const ImageRecord& CachedImage(const Artwork& artwork);

// Reads 8-4-4-4-12 hexadecimal digits from the start of the text.
std::optional<EFI_GUID> ParseGuidText(StringView text);
