#include "tests/host/firmware/image_loader.h"

#include "tests/host/firmware/path_builder.h"
#include "uefi/byte_reader.h"
#include "uefi/memory.h"
#include "uefi/standard_protocols/file_system.h"
#include "uefi/standard_protocols/firmware_volume.h"

namespace host {
namespace {

constexpr UINTN LARGEST_PROGRAM = 64;

Result<ByteVector> ReadFromVolume(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, Bytes nodes) {
    ByteReader reader{nodes, EFI_NOT_FOUND};
    if (TRY(reader.Read<EFI_DEVICE_PATH_PROTOCOL>()).SubType != MEDIA_PIWG_FW_FILE_DP) {
        return EFI_NOT_FOUND;
    }
    const EFI_GUID name = TRY(reader.Guid());
    ByteVector contents(LARGEST_PROGRAM);
    void* buffer = contents.data();
    UINTN size = contents.size();
    UINT32 authentication = 0;
    TRY(volume.ReadSection(&volume, &name, EFI_SECTION_PE32, 0, &buffer, &size, &authentication));
    contents.resize(size);
    return contents;
}

Result<ByteVector> ReadFromDisk(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL& disk, Bytes nodes) {
    String name;
    for (ByteReader reader{nodes, EFI_NOT_FOUND}; !reader.AtEnd();) {
        const auto header = TRY(reader.Read<EFI_DEVICE_PATH_PROTOCOL>());
        if (header.Type != MEDIA_DEVICE_PATH || header.SubType != MEDIA_FILEPATH_DP) {
            return EFI_NOT_FOUND;
        }
        const UINTN length = header.Length[0] | header.Length[1] << 8;
        name += u'\\' + TRY(reader.Ucs2Field((length - sizeof(header)) / sizeof(CHAR16)));
    }
    if (name.empty()) {
        return EFI_NOT_FOUND;
    }
    EFI_FILE_PROTOCOL* root = nullptr;
    EFI_FILE_PROTOCOL* file = nullptr;
    TRY(disk.OpenVolume(&disk, &root));
    EFI_STATUS status = root->Open(root, &file, name.c_str(), EFI_FILE_MODE_READ, 0);
    Ignore(root->Close(root));
    TRY(status);
    ByteVector contents(LARGEST_PROGRAM);
    UINTN size = contents.size();
    status = file->Read(file, &size, contents.data());
    Ignore(file->Close(file));
    TRY(status);
    contents.resize(size);
    return contents;
}

} // namespace

EFI_STATUS ImageLoader::LoadImage(BOOLEAN /*bootPolicy*/, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path,
                                  const void* source, UINTN sourceSize, EFI_HANDLE* image) {
    if (!Images.contains(parent) || (path == nullptr && source == nullptr)) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Loads.Next());
    EFI_HANDLE device = nullptr;
    const ByteVector contents =
        source != nullptr ? ToVector({static_cast<const UINT8*>(source), sourceSize}) : TRY(Read(path, device));
    const auto program = Programs.find(contents);
    if (program == Programs.end()) {
        return EFI_LOAD_ERROR;
    }
    ByteVector filePath = ToVector(path != nullptr ? NodesOf(path) : Bytes{});
    Append(filePath, Path{});
    *image = AddResident(device, filePath, Images[parent]->Protocol.SystemTable);
    Images[*image]->Protocol.ParentHandle = parent;
    Images[*image]->Entry = program->second;
    return EFI_SUCCESS;
}

EFI_STATUS ImageLoader::StartImage(EFI_HANDLE image, UINTN* /*exitDataSize*/, CHAR16** /*exitData*/) {
    if (!Images.contains(image) || !Images[image]->Entry) {
        return EFI_INVALID_PARAMETER;
    }
    const EFI_STATUS status = Images[image]->Entry(Images[image]->Protocol);
    Ignore(UnloadImage(image));
    return status;
}

EFI_STATUS ImageLoader::UnloadImage(EFI_HANDLE image) {
    if (Images.erase(image) == 0) {
        return EFI_INVALID_PARAMETER;
    }
    Handles.Remove(EFI_LOADED_IMAGE_PROTOCOL::Guid, image);
    return EFI_SUCCESS;
}

ByteVector ImageLoader::Program(Main main) {
    const ByteVector contents = ToVector(ElementBytes("MZ program " + std::to_string(Programs.size())));
    Programs[contents] = std::move(main);
    return contents;
}

EFI_HANDLE ImageLoader::AddResident(EFI_HANDLE device, Bytes filePath, EFI_SYSTEM_TABLE* systemTable) {
    auto image = std::make_unique<Image>();
    image->FilePath = ToVector(filePath);
    image->Protocol = {.SystemTable = systemTable,
                       .DeviceHandle = device,
                       .FilePath = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(image->FilePath.data())};
    EFI_HANDLE handle = Handles.Install(image->Protocol);
    Images[handle] = std::move(image);
    return handle;
}

Result<ByteVector> ImageLoader::Read(const EFI_DEVICE_PATH_PROTOCOL*& path, EFI_HANDLE& device) {
    if (!IsError(Handles.LocateDevicePath(&EFI_FIRMWARE_VOLUME2_PROTOCOL::Guid, &path, &device))) {
        return ReadFromVolume(*Handles.Find<EFI_FIRMWARE_VOLUME2_PROTOCOL>(device), NodesOf(path));
    }
    TRY(Handles.LocateDevicePath(&EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::Guid, &path, &device));
    return ReadFromDisk(*Handles.Find<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(device), NodesOf(path));
}

} // namespace host
