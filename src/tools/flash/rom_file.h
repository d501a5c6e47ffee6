// Reading ROM files. Whatever its form, a file becomes exactly one image, and those bytes are the ones that are
// checked, searched and written.
#pragma once

#include "tools/flash/image_digest.h"
#include "tools/flash/rom_format.h"
#include "uefi/file.h"

#include <optional>
#include <vector>

// Pool memory that starts on a page, as the firmware wants a volume to.
class PageAlignedBuffer {
public:
    static Result<PageAlignedBuffer> Allocate(UINTN size);

    MutableBytes Span() const { return Aligned; }
    // For memory into which the firmware keeps pointers.
    void KeepForGood() { Ignore(Storage.Release()); }

private:
    Buffer<> Storage;
    MutableBytes Aligned;
};

struct RomLocation {
    String Path;
    // Null when the path came from a variable: every volume is then searched.
    EFI_HANDLE Volume = nullptr;
};

enum class BoardMatch : bool { NotRequired, Required };

// A file's image, with its version once it has been found to be for this board.
struct LoadedRom {
    PageAlignedBuffer Image;
    std::optional<RomVersion> Version;
    // Of the image, as it was read: the bytes that are handed to the engine's check.
    Sha256Digest Digest{};
};

// Lets the firmware notice media that have been inserted since it last looked.
std::vector<EFI_HANDLE> LocateFileSystems();

// Empty when the file's form leaves no whole image in it; an error when it cannot be read.
Result<std::optional<PageAlignedBuffer>> ReadRomImage(const File& directory, StringView path);
// With a digest, only an image of those very bytes is taken, on whichever volume the path leads to one; EFI_NOT_FOUND
// when none does.
Result<LoadedRom> LoadRomFile(const RomLocation& location, BoardMatch match,
                              const std::optional<Sha256Digest>& confirmed = {});
