#include "tools/flash/rom_file.h"

#include "uefi/protocol.h"
#include "uefi/standard_protocols/block_io.h"

namespace {

EFI_STATUS ReadExactly(File& file, UINT64 position, MutableBytes buffer) {
    TRY(file.Seek(position));
    return TRY(file.Read(buffer)) == buffer.size() ? EFI_SUCCESS : EFI_END_OF_FILE;
}

EFI_STATUS TouchRemovableMedia(EFI_BLOCK_IO_PROTOCOL& device) {
    if (device.Media->RemovableMedia == 0) {
        return EFI_SUCCESS;
    }
    auto block = TRY(Buffer<>::Allocate(device.Media->BlockSize));
    return device.ReadBlocks(&device, device.Media->MediaId, 0, block.size(), block.data());
}

Result<LoadedRom> LoadFromVolume(EFI_HANDLE volume, StringView path, BoardMatch match) {
    auto image = TRY(ReadRomImage(TRY(File::OpenVolume(volume)), path));
    if (!image) {
        return EFI_NOT_FOUND;
    }
    LoadedRom rom{std::move(*image)};
    if (match == BoardMatch::Required) {
        rom.Version = TRY(CheckRomImage(rom.Image.Span()));
    }
    rom.Digest = DigestOf(rom.Image.Span());
    return rom;
}

} // namespace

Result<PageAlignedBuffer> PageAlignedBuffer::Allocate(UINTN size) {
    PageAlignedBuffer buffer;
    buffer.Storage = TRY(Buffer<>::AllocateUninitialized(size + EFI_PAGE_SIZE));
    buffer.Aligned =
        buffer.Storage.Span().subspan(-reinterpret_cast<UINTN>(buffer.Storage.data()) % EFI_PAGE_SIZE, size);
    return buffer;
}

std::vector<EFI_HANDLE> LocateFileSystems() {
    for (EFI_HANDLE handle : HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
        // A change of media takes the handles of the old partitions away.
        if (auto* device = FindProtocol<EFI_BLOCK_IO_PROTOCOL>(handle)) {
            Ignore(TouchRemovableMedia(*device));
        }
    }
    return HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>();
}

Result<std::optional<PageAlignedBuffer>> ReadRomImage(const File& directory, StringView path) {
    File file = TRY(directory.Open(path));
    const UINT64 size = TRY(file.Info()).Size;
    std::array<UINT8, ROM_FILE_EDGE_SIZE> head{};
    std::array<UINT8, ROM_FILE_EDGE_SIZE> tail{};
    TRY(ReadExactly(file, 0, head));
    TRY(ReadExactly(file, size - tail.size(), tail));
    const auto offset = AdjustPackImage(size, head, tail);
    if (!offset) {
        return std::optional<PageAlignedBuffer>{};
    }
    PageAlignedBuffer image = TRY(PageAlignedBuffer::Allocate(ROM_IMAGE_SIZE));
    TRY(ReadExactly(file, *offset, image.Span()));
    return std::optional{std::move(image)};
}

Result<LoadedRom> LoadRomFile(const RomLocation& location, BoardMatch match,
                              const std::optional<Sha256Digest>& confirmed) {
    for (EFI_HANDLE volume : LocateFileSystems()) {
        if (location.Volume == nullptr || location.Volume == volume) {
            if (auto image = LoadFromVolume(volume, location.Path, match);
                image && (!confirmed || image->Digest == *confirmed)) {
                return image;
            }
        }
    }
    return EFI_NOT_FOUND;
}
