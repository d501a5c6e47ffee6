#include "uefi/firmware_file.h"

#include "uefi/byte_reader.h"
#include "uefi/protocol.h"

namespace {

// Running out of memory is no reason to look further.
bool IsFound(const Result<Buffer<>>& section) {
    return section || section.error() == EFI_OUT_OF_RESOURCES;
}

template <typename Read>
Result<Buffer<>> FromFirstVolume(Read read) {
    for (EFI_HANDLE handle : HandlesWith<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
        if (auto* volume = FindProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(handle)) {
            if (auto section = read(*volume); IsFound(section)) {
                return section;
            }
        }
    }
    return EFI_NOT_FOUND;
}

} // namespace

Result<Buffer<>> ReadSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file, UINT8 type, UINTN instance) {
    void* data = nullptr;
    UINTN size = 0;
    UINT32 authentication = 0;
    TRY(volume.ReadSection(&volume, &file, type, instance, &data, &size, &authentication));
    return Buffer<>::Adopt(static_cast<UINT8*>(data), size);
}

Result<Buffer<>> ReadSubtypeSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file,
                                    const EFI_GUID& subtype) {
    for (UINTN instance = 0;; ++instance) {
        const Buffer<> section = TRY(ReadSection(volume, file, EFI_SECTION_FREEFORM_SUBTYPE_GUID, instance));
        ByteReader reader{section};
        if (const auto found = reader.Guid(); found && *found == subtype) {
            return Buffer<>::CopyOf(reader.Rest());
        }
    }
}

Result<Buffer<>> ReadSectionFromFv(const EFI_GUID& file, UINT8 type, UINTN instance) {
    return FromFirstVolume(
        [&](EFI_FIRMWARE_VOLUME2_PROTOCOL& volume) { return ReadSection(volume, file, type, instance); });
}

Result<Buffer<>> ReadFileDataFromFv(const EFI_GUID& file) {
    return FromFirstVolume([&](EFI_FIRMWARE_VOLUME2_PROTOCOL& volume) {
        auto raw = ReadSection(volume, file, EFI_SECTION_RAW);
        return IsFound(raw) ? std::move(raw) : ReadSection(volume, file, EFI_SECTION_PE32);
    });
}
