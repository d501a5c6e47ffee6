#include "tests/host/firmware/firmware_volume.h"

#include "tests/host/firmware/path_builder.h"

#include <algorithm>

namespace host {
namespace {

// Into a new pool buffer, or as much as fits into the caller's.
EFI_STATUS Deliver(Bytes data, void** buffer, UINTN* size) {
    if (*buffer == nullptr) {
        *size = data.size();
        *buffer = PoolCopy(data);
        return *buffer != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
    }
    const UINTN room = std::exchange(*size, data.size());
    std::copy_n(data.begin(), std::min(room, data.size()), static_cast<UINT8*>(*buffer));
    return room < data.size() ? EFI_WARN_BUFFER_TOO_SMALL : EFI_SUCCESS;
}

} // namespace

FirmwareVolume::FirmwareVolume(HandleDatabase& handles, const EFI_GUID& name)
    : Protocol{this,
               {.ReadFile = Bind<&FirmwareVolume::ReadFile>::Call,
                .ReadSection = Bind<&FirmwareVolume::ReadSection>::Call,
                .GetNextFile = Bind<&FirmwareVolume::GetNextFile>::Call,
                .KeySize = sizeof(UINTN)}},
      Handle{handles.Install(Protocol, handles.InstallPath(Path{}.Add(FirmwareVolumeNode{name})))} {}

void FirmwareVolume::AddSection(const EFI_GUID& file, UINT8 type, Bytes data) {
    if (!Find(file)) {
        Files.push_back({file});
    }
    (*Find(file))->Sections.push_back({type, ToVector(data)});
}

void FirmwareVolume::AddSubtypeSection(const EFI_GUID& file, const EFI_GUID& subtype, Bytes data) {
    ByteVector section = ToVector(BytesOf(subtype));
    Append(section, data);
    AddSection(file, EFI_SECTION_FREEFORM_SUBTYPE_GUID, section);
}

void FirmwareVolume::RemoveFile(const EFI_GUID& file) {
    std::erase_if(Files, [&](const File& candidate) { return candidate.Name == file; });
}

UINT8 FirmwareVolume::File::Type() const {
    return std::ranges::contains(Sections, EFI_SECTION_PE32, &Section::Type) ? EFI_FV_FILETYPE_APPLICATION
                                                                             : EFI_FV_FILETYPE_FREEFORM;
}

ByteVector FirmwareVolume::File::Contents() const {
    ByteVector contents;
    for (const Section& section : Sections) {
        contents.resize((contents.size() + 3) / 4 * 4);
        Append(contents, BytesOf(static_cast<UINT32>((section.Data.size() + 4) | UINTN{section.Type} << 24)));
        Append(contents, section.Data);
    }
    return contents;
}

EFI_STATUS FirmwareVolume::ReadFile(const EFI_GUID* name, void** buffer, UINTN* size, UINT8* type, UINT32* attributes,
                                    UINT32* authentication) {
    TRY(Reads.Next());
    const File* file = TRY(Find(*name));
    *type = file->Type();
    *attributes = 0;
    if (buffer == nullptr) {
        *size = file->Contents().size();
        return EFI_SUCCESS;
    }
    *authentication = 0;
    return Deliver(file->Contents(), buffer, size);
}

EFI_STATUS FirmwareVolume::ReadSection(const EFI_GUID* name, UINT8 type, UINTN instance, void** buffer, UINTN* size,
                                       UINT32* authentication) {
    TRY(Reads.Next());
    const File* file = TRY(Find(*name));
    *authentication = 0;
    if (type == EFI_SECTION_ALL) {
        return Deliver(file->Contents(), buffer, size);
    }
    for (const Section& section : file->Sections) {
        if (section.Type == type && instance-- == 0) {
            return Deliver(section.Data, buffer, size);
        }
    }
    return EFI_NOT_FOUND;
}

EFI_STATUS FirmwareVolume::GetNextFile(void* key, UINT8* type, EFI_GUID* name, UINT32* attributes, UINTN* size) {
    for (UINTN& next = *static_cast<UINTN*>(key); next < Files.size();) {
        const File& file = Files[next++];
        if (*type == EFI_FV_FILETYPE_ALL || *type == file.Type()) {
            *type = file.Type();
            *name = file.Name;
            *attributes = 0;
            *size = file.Contents().size();
            return EFI_SUCCESS;
        }
    }
    return EFI_NOT_FOUND;
}

Result<FirmwareVolume::File*> FirmwareVolume::Find(const EFI_GUID& name) {
    const auto file = std::ranges::find(Files, name, &File::Name);
    if (file == Files.end()) {
        return EFI_NOT_FOUND;
    }
    return &*file;
}

} // namespace host
