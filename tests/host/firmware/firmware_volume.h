// A firmware volume: files named by GUID, each a list of sections.
#pragma once

#include "tests/host/firmware/handle_database.h"
#include "uefi/standard_protocols/firmware_volume.h"

namespace host {

class FirmwareVolume {
public:
    // Installs itself, with a device path made of its name.
    FirmwareVolume(HandleDatabase& handles, const EFI_GUID& name);

    // Sections of one type are numbered in the order in which they are added.
    void AddSection(const EFI_GUID& file, UINT8 type, Bytes data);
    void AddRawSection(const EFI_GUID& file, Bytes data) { AddSection(file, EFI_SECTION_RAW, data); }
    void AddSubtypeSection(const EFI_GUID& file, const EFI_GUID& subtype, Bytes data);
    void RemoveFile(const EFI_GUID& file);

    Interface<EFI_FIRMWARE_VOLUME2_PROTOCOL> Protocol;
    EFI_HANDLE Handle;
    Fault Reads{EFI_DEVICE_ERROR};

private:
    struct Section {
        UINT8 Type;
        ByteVector Data;
    };

    struct File {
        EFI_GUID Name;
        std::vector<Section> Sections;

        UINT8 Type() const;
        ByteVector Contents() const;
    };

    EFI_STATUS ReadFile(const EFI_GUID* name, void** buffer, UINTN* size, UINT8* type, UINT32* attributes,
                        UINT32* authentication);
    EFI_STATUS ReadSection(const EFI_GUID* name, UINT8 type, UINTN instance, void** buffer, UINTN* size,
                           UINT32* authentication);
    EFI_STATUS GetNextFile(void* key, UINT8* type, EFI_GUID* name, UINT32* attributes, UINTN* size);

    Result<File*> Find(const EFI_GUID& name);

    std::vector<File> Files;
};

} // namespace host
