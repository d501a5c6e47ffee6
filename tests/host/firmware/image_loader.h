// LoadImage and StartImage. An image is a function of the test, found through a real path to a file of a disk or of
// a firmware volume:
//
//     disk.Put(u"\\EFI\\BOOT\\BOOTX64.EFI", Images.Program([&](auto&) { booted = true; return EFI_SUCCESS; }));
#pragma once

#include "tests/host/firmware/handle_database.h"
#include "uefi/standard_protocols/loaded_image.h"

namespace host {

class ImageLoader {
public:
    using Main = std::function<EFI_STATUS(const EFI_LOADED_IMAGE_PROTOCOL&)>;

    explicit ImageLoader(HandleDatabase& handles) : Handles{handles} {}

    EFI_STATUS LoadImage(BOOLEAN bootPolicy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                         const void* source, UINTN sourceSize, EFI_HANDLE* image);
    // An image is unloaded when it returns, as an application is.
    EFI_STATUS StartImage(EFI_HANDLE image, UINTN* exitDataSize, CHAR16** exitData);
    EFI_STATUS UnloadImage(EFI_HANDLE image);

    // The contents of a file that, once loaded and started, runs `main`.
    ByteVector Program(Main main);
    // The handle of an image whose entry point the test calls itself.
    EFI_HANDLE AddResident(EFI_HANDLE device, Bytes filePath, EFI_SYSTEM_TABLE* systemTable);
    UINTN LoadedImages() const { return Images.size(); }

    Fault Loads{EFI_LOAD_ERROR};

private:
    struct Image {
        EFI_LOADED_IMAGE_PROTOCOL Protocol;
        ByteVector FilePath;
        Main Entry;
    };

    Result<ByteVector> Read(const EFI_DEVICE_PATH_PROTOCOL*& path, EFI_HANDLE& device);

    HandleDatabase& Handles;
    std::map<ByteVector, Main> Programs;
    std::map<EFI_HANDLE, std::unique_ptr<Image>> Images;
};

} // namespace host
