#include "tools/flash/rom_scan.h"

#include "protocols/board_info.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/block_io.h"
#include "uefi/standard_protocols/text_input.h"
#include "uefi/text.h"

namespace {

constexpr UINTN MAX_ROM_FILES = 255;
// A damaged disk can hold a folder that contains itself.
constexpr int MAX_FOLDER_DEPTH = 32;

bool IsRemovable(EFI_HANDLE volume) {
    const auto* device = FindProtocol<EFI_BLOCK_IO_PROTOCOL>(volume);
    return device != nullptr && device->Media->RemovableMedia != 0;
}

bool IsConcealed(const FileInfo& entry) {
    return (entry.Attributes & (EFI_FILE_HIDDEN | EFI_FILE_SYSTEM)) != 0 || entry.Name.starts_with(u'.');
}

bool MayBeRom(const FileInfo& entry) {
    const String name = ToUpper(entry.Name);
    return entry.Size >= ROM_IMAGE_SIZE &&
           std::ranges::any_of(ROM_FILE_NAME_CODES, [&name](StringView code) { return name.starts_with(code); });
}

class RomScan {
public:
    explicit RomScan(const std::function<void(StringView)>& onPath) : OnPath{onPath} {}

    void ScanVolume(EFI_HANDLE volume) {
        Volume = volume;
        if (auto root = File::OpenVolume(volume)) {
            Ignore(ScanDirectoryForRoms(*root, {}, IsRemovable(volume) ? MAX_FOLDER_DEPTH : 0));
        }
    }

    std::vector<RomFile> Found;

private:
    // An error, such as a sub-folder that cannot be opened or a file that cannot be read, ends the search of the folder
    // being read; its parent folder and the other volumes are still searched.
    EFI_STATUS ScanDirectoryForRoms(File& directory, const String& path, int depthLeft) {
        while (!IsOver()) {
            const auto entry = TRY(directory.NextEntry());
            if (!entry) {
                break;
            }
            if (IsConcealed(*entry) || (entry->IsDirectory() && depthLeft == 0)) {
                continue;
            }
            const String entryPath = path + u'\\' + entry->Name;
            if (entry->IsDirectory()) {
                // A folder is shown once it is open.
                File folder = TRY(directory.Open(entry->Name));
                OnPath(entryPath);
                Ignore(ScanDirectoryForRoms(folder, entryPath, depthLeft - 1));
                continue;
            }
            OnPath(entryPath);
            if (MayBeRom(*entry)) {
                // A file that cannot be read ends the search here too; one that holds no image is passed over.
                if (const auto image = TRY(ReadRomImage(directory, entry->Name))) {
                    Offer(*image, entryPath);
                }
            }
        }
        return EFI_SUCCESS;
    }

    // An image for another board, or one that the running firmware may not take, is passed over.
    void Offer(const PageAlignedBuffer& image, const String& path) {
        if (const auto version = CheckRomImage(image.Span())) {
            Found.push_back({{path, Volume}, *version, DigestOf(image.Span())});
        }
    }

    bool IsOver() {
        EFI_INPUT_KEY key{};
        if (gST->ConIn != nullptr && !IsError(gST->ConIn->ReadKeyStroke(gST->ConIn, &key))) {
            Stopped = Stopped || key.ScanCode == SCAN_ESC;
        }
        return Stopped || Found.size() == MAX_ROM_FILES;
    }

    const std::function<void(StringView)>& OnPath;
    EFI_HANDLE Volume = nullptr;
    bool Stopped = false;
};

} // namespace

std::vector<RomFile> ScanRomFiles(std::span<const EFI_HANDLE> volumes, const std::function<void(StringView)>& onPath) {
    RomScan scan{onPath};
    for (EFI_HANDLE volume : volumes) {
        scan.ScanVolume(volume);
    }
    std::ranges::stable_sort(scan.Found, std::ranges::greater{},
                             [](const RomFile& file) { return file.Version.Rank(); });
    return std::move(scan.Found);
}

std::optional<String> ShortenScannedPath(StringView path) {
    if (path.size() <= MAX_SHOWN_PATH) {
        return String{path};
    }
    const String end = u"..." + String{path.substr(path.rfind(u'\\') + 1)}.insert(0, 1, u'\\');
    if (end.size() > MAX_SHOWN_PATH) {
        return std::nullopt;
    }
    return String{path.substr(0, MAX_SHOWN_PATH - end.size())} + end;
}
