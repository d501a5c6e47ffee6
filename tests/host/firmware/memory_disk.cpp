#include "tests/host/firmware/memory_disk.h"

#include "tests/host/firmware/open_file.h"

namespace host {
namespace {

bool EndsInPartition(Bytes path) {
    constexpr UINTN TAIL = sizeof(HardDriveNode) + 2 * sizeof(EFI_DEVICE_PATH_PROTOCOL);
    return path.size() >= TAIL && path.last(TAIL)[0] == HardDriveNode::Type &&
           path.last(TAIL)[1] == HardDriveNode::SubType;
}

} // namespace

MemoryDisk::MemoryDisk(HandleDatabase& handles, Bytes path)
    : Handle{handles.InstallPath(path)}, Handles{handles}, Root{std::make_shared<FileNode>()},
      FileSystem{this, {.OpenVolume = Bind<&MemoryDisk::OpenVolume>::Call}},
      BlockIo{this, {.Media = &Media, .ReadBlocks = Bind<&MemoryDisk::ReadBlocks>::Call}},
      DiskIo{this, {.ReadDisk = Bind<&MemoryDisk::ReadBlocks>::Call}} {
    Root->Attributes = EFI_FILE_DIRECTORY;
    Media.LogicalPartition = EndsInPartition(path);
    Handles.Install(BlockIo, Handle);
    Handles.Install(DiskIo, Handle);
    Handles.Install(FileSystem, Handle);
}

FileNode& MemoryDisk::Put(StringView path, Bytes contents) {
    auto file = Root->Resolve(path);
    if (!file) {
        const auto [directory, name] = SplitPath(path);
        file = MakeDirectory(directory).AddChild(name, EFI_FILE_ARCHIVE);
    }
    file->Data = ToVector(contents);
    return *file;
}

FileNode& MemoryDisk::MakeDirectory(StringView path) {
    return *Root->Resolve(path, true);
}

std::optional<ByteVector> MemoryDisk::Get(StringView path) const {
    const auto file = Root->Resolve(path);
    return file && !file->IsDirectory() ? std::optional{file->Data} : std::nullopt;
}

std::vector<String> MemoryDisk::List(StringView directory) const {
    std::vector<String> names;
    if (const auto node = Root->Resolve(directory)) {
        for (const auto& child : node->Children) {
            names.push_back(child->Name);
        }
    }
    return names;
}

void MemoryDisk::Eject() {
    Media.MediaPresent = false;
    for (const EFI_GUID& guid : {FileSystem.Guid, DiskIo.Guid, BlockIo.Guid, EFI_DEVICE_PATH_PROTOCOL::Guid}) {
        Handles.Remove(guid, Handle);
    }
}

EFI_STATUS MemoryDisk::OpenVolume(EFI_FILE_PROTOCOL** root) {
    TRY(Media.MediaPresent ? Opens.Next() : EFI_NO_MEDIA);
    *root = OpenFile::Create(*this, Root, !Media.ReadOnly);
    return EFI_SUCCESS;
}

EFI_STATUS MemoryDisk::ReadBlocks(UINT32 /*mediaId*/, UINT64 /*position*/, UINTN size, void* buffer) {
    TRY(BlockReads.Next());
    std::memset(buffer, 0, size);
    return EFI_SUCCESS;
}

} // namespace host
