#include "tools/flash/image_updater.h"

#include "protocols/flash_utility.h"
#include "tools/flash/rom_file.h"
#include "uefi/byte_reader.h"
#include "uefi/firmware_file.h"
#include "uefi/protocol.h"

namespace {

constexpr UINTN VOLUME_LENGTH_FIELD = 32;
constexpr UINTN EXTENDED_HEADER_OFFSET_FIELD = 52;

// `room` is all that the volume may take up.
Result<EFI_FIRMWARE_VOLUME2_PROTOCOL*> ProcessVolume(MutableBytes room) {
    if (gDS == nullptr) {
        return EFI_UNSUPPORTED;
    }
    const ByteReader volume = TRY(ByteReader{room}.Section(TRY(ByteReader{room}.ReadAt<UINT64>(VOLUME_LENGTH_FIELD))));
    const UINT16 nameOffset = TRY(volume.ReadAt<UINT16>(EXTENDED_HEADER_OFFSET_FIELD));
    const UINT32 nameStart = TRY(volume.ReadAt<UINT32>(nameOffset));
    const auto setNameStart = [&](UINT32 value) {
        if (nameOffset != 0) {
            std::ranges::copy(BytesOf(value), room.subspan(nameOffset).begin());
        }
    };

    // The firmware would pass over a volume that has the name of the one that it runs from.
    EFI_HANDLE handle = nullptr;
    setNameStart(nameStart + 1);
    const EFI_STATUS status = gDS->ProcessFirmwareVolume(room.data(), volume.Remaining(), &handle);
    setNameStart(nameStart);
    TRY(status);
    return HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle);
}

Result<Buffer<>> ReadNestedVolume(EFI_FIRMWARE_VOLUME2_PROTOCOL& outer) {
    auto key = TRY(Buffer<>::Allocate(outer.KeySize));
    UINT8 type = EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE;
    EFI_GUID name{};
    UINT32 attributes = 0;
    UINTN size = 0;
    TRY(outer.GetNextFile(&outer, key.data(), &type, &name, &attributes, &size));
    return ReadSection(outer, name, EFI_SECTION_FIRMWARE_VOLUME_IMAGE);
}

} // namespace

Result<EFI_HANDLE> LoadImageUpdater(MutableBytes image) {
    EFI_FIRMWARE_VOLUME2_PROTOCOL* volume = TRY(ProcessVolume(image.subspan(ROM_MAIN_VOLUME_OFFSET)));
    if (const auto nested = ReadNestedVolume(*volume)) {
        PageAlignedBuffer copy = TRY(PageAlignedBuffer::Allocate(nested->size()));
        std::ranges::copy(*nested, copy.Span().begin());
        copy.KeepForGood();
        volume = TRY(ProcessVolume(copy.Span()));
    }
    const Buffer<> program = TRY(ReadSection(*volume, ImageUpdaterFileGuid, EFI_SECTION_PE32));
    EFI_HANDLE updater = nullptr;
    TRY(gBS->LoadImage(false, gImageHandle, nullptr, program.data(), program.size(), &updater));
    return updater;
}
