#include "tests/host/firmware/open_file.h"

#include "uefi/byte_reader.h"

#include <algorithm>

namespace host {
namespace {

// Both kinds of information are a record that starts with its size and is followed by a name.
template <typename Information>
EFI_STATUS CopyOutWithName(Information information, const String& name, UINTN* size, void* buffer) {
    information.Size = sizeof(information) + BytesWithTerminator(name).size();
    ByteVector bytes = ToVector(BytesOf(information));
    Append(bytes, BytesWithTerminator(name));
    return CopyOut(bytes, size, buffer);
}

EFI_FILE_INFO Describe(const FileNode& node) {
    return {.FileSize = node.Data.size(),
            .PhysicalSize = node.Data.size(),
            .CreateTime = node.Modified,
            .LastAccessTime = node.Modified,
            .ModificationTime = node.Modified,
            .Attribute = node.Attributes};
}

} // namespace

EFI_FILE_PROTOCOL* OpenFile::Create(MemoryDisk& disk, std::shared_ptr<FileNode> node, bool writable) {
    ++disk.OpenFiles;
    return &(new OpenFile{disk, std::move(node), writable})->Protocol;
}

OpenFile::OpenFile(MemoryDisk& disk, std::shared_ptr<FileNode> node, bool writable)
    : Protocol{this,
               {.Revision = 0x10000,
                .Open = Bind<&OpenFile::Open>::Call,
                .Close = Bind<&OpenFile::Close>::Call,
                .Delete = Bind<&OpenFile::Delete>::Call,
                .Read = Bind<&OpenFile::Read>::Call,
                .Write = Bind<&OpenFile::Write>::Call,
                .GetPosition = Bind<&OpenFile::GetPosition>::Call,
                .SetPosition = Bind<&OpenFile::SetPosition>::Call,
                .GetInfo = Bind<&OpenFile::GetInfo>::Call,
                .SetInfo = Bind<&OpenFile::SetInfo>::Call,
                .Flush = Bind<&OpenFile::Flush>::Call}},
      Disk{disk}, Node{std::move(node)}, Writable{writable} {}

EFI_STATUS OpenFile::Open(EFI_FILE_PROTOCOL** file, const CHAR16* path, UINT64 mode, UINT64 attributes) {
    const bool writes = (mode & EFI_FILE_MODE_WRITE) != 0;
    const bool creates = (mode & EFI_FILE_MODE_CREATE) != 0;
    if ((mode & EFI_FILE_MODE_READ) == 0 || (creates && !writes)) {
        return EFI_INVALID_PARAMETER;
    }
    TRY(Attempt(Disk.Opens));
    if (writes && Disk.Media.ReadOnly) {
        return EFI_WRITE_PROTECTED;
    }
    auto node = Node->Resolve(path);
    if (!node) {
        const auto [directoryPath, name] = SplitPath(path);
        const auto directory = Node->Resolve(directoryPath);
        if (!creates || !directory || !directory->IsDirectory()) {
            return EFI_NOT_FOUND;
        }
        if (name.find_first_of(u"\"*/:<>?|") != StringView::npos) {
            return EFI_INVALID_PARAMETER;
        }
        node = directory->AddChild(name, attributes);
    } else if (writes && !node->IsDirectory() && (node->Attributes & EFI_FILE_READ_ONLY) != 0) {
        return EFI_ACCESS_DENIED;
    }
    *file = Create(Disk, node, writes);
    return EFI_SUCCESS;
}

EFI_STATUS OpenFile::Close() {
    --Disk.OpenFiles;
    delete this;
    return EFI_SUCCESS;
}

EFI_STATUS OpenFile::Delete() {
    const bool deletes =
        Writable && Node->Parent != nullptr && Node->Children.empty() && !IsError(Attempt(Disk.Deletes));
    if (deletes) {
        std::erase(std::exchange(Node->Parent, nullptr)->Children, Node);
    }
    Ignore(Close());
    return deletes ? EFI_SUCCESS : EFI_WARN_DELETE_FAILURE;
}

EFI_STATUS OpenFile::Read(UINTN* size, void* buffer) {
    TRY(Attempt(Disk.Reads));
    if (Node->IsDirectory()) {
        return ReadDirectory(size, buffer);
    }
    if (Position > Node->Data.size()) {
        return EFI_DEVICE_ERROR;
    }
    const Bytes rest = Bytes{Node->Data}.subspan(Position);
    TRY(CopyOut(rest.first(std::min(*size, rest.size())), size, buffer));
    Position += *size;
    return EFI_SUCCESS;
}

EFI_STATUS OpenFile::ReadDirectory(UINTN* size, void* buffer) {
    // Every directory but the root begins with "." and "..".
    const UINTN dots = Node->Parent != nullptr ? 2 : 0;
    if (Position < dots) {
        TRY(CopyOutWithName(Describe(*Node), String(Position + 1, u'.'), size, buffer));
    } else if (Position - dots < Node->Children.size()) {
        const FileNode& child = *Node->Children[Position - dots];
        TRY(CopyOutWithName(Describe(child), child.Name, size, buffer));
    } else {
        *size = 0;
        return EFI_SUCCESS;
    }
    ++Position;
    return EFI_SUCCESS;
}

EFI_STATUS OpenFile::Write(UINTN* size, const void* buffer) {
    const UINTN wanted = std::exchange(*size, 0);
    if (Node->IsDirectory()) {
        return EFI_UNSUPPORTED;
    }
    TRY(Resize(std::max<UINT64>(Node->Data.size(), Position + wanted)));
    std::copy_n(static_cast<const UINT8*>(buffer), wanted, Node->Data.begin() + Position);
    Position += wanted;
    *size = wanted;
    return EFI_SUCCESS;
}

EFI_STATUS OpenFile::Resize(UINT64 size) {
    if (!Writable) {
        return EFI_ACCESS_DENIED;
    }
    TRY(Attempt(Disk.Writes));
    if (size > Node->Data.size() + Disk.FreeSpace()) {
        return EFI_VOLUME_FULL;
    }
    Node->Data.resize(size);
    return EFI_SUCCESS;
}

EFI_STATUS OpenFile::GetPosition(UINT64* position) {
    *position = Position;
    return Node->IsDirectory() ? EFI_UNSUPPORTED : EFI_SUCCESS;
}

EFI_STATUS OpenFile::SetPosition(UINT64 position) {
    if (Node->IsDirectory() && position != 0) {
        return EFI_UNSUPPORTED;
    }
    Position = position == UINT64_MAX ? Node->Data.size() : position;
    return EFI_SUCCESS;
}

EFI_STATUS OpenFile::GetInfo(const EFI_GUID* type, UINTN* size, void* buffer) {
    if (*type == EFI_FILE_INFO::Guid) {
        return CopyOutWithName(Describe(*Node), Node->Name, size, buffer);
    }
    if (*type != EFI_FILE_SYSTEM_INFO::Guid) {
        return EFI_UNSUPPORTED;
    }
    const EFI_FILE_SYSTEM_INFO volume{.ReadOnly = Disk.Media.ReadOnly,
                                      .VolumeSize = Disk.Capacity,
                                      .FreeSpace = Disk.FreeSpace(),
                                      .BlockSize = Disk.Media.BlockSize};
    return CopyOutWithName(volume, Disk.Label, size, buffer);
}

EFI_STATUS OpenFile::SetInfo(const EFI_GUID* type, UINTN size, const void* buffer) {
    if (*type != EFI_FILE_INFO::Guid) {
        return EFI_UNSUPPORTED;
    }
    ByteReader reader{{static_cast<const UINT8*>(buffer), size}, EFI_BAD_BUFFER_SIZE};
    const auto information = TRY(reader.Read<EFI_FILE_INFO>());
    const String name = TRY(reader.Ucs2String());
    const auto namesake = Node->Parent != nullptr ? Node->Parent->Resolve(name) : nullptr;
    if (namesake && namesake != Node) {
        return EFI_ACCESS_DENIED;
    }
    if (SplitPath(name).second != Node->Name) {
        TRY(Attempt(Disk.Renames));
        if (const EFI_STATUS torn = Attempt(Disk.TornRenames); IsError(torn)) {
            std::erase(std::exchange(Node->Parent, nullptr)->Children, Node);
            Disk.Media.MediaPresent = false;
            return torn;
        }
    }
    TRY(Resize(information.FileSize));
    Node->Name = SplitPath(name).second;
    Node->Attributes = information.Attribute;
    Node->Modified = information.ModificationTime;
    return EFI_SUCCESS;
}

EFI_STATUS OpenFile::Flush() {
    return Writable ? Attempt(Disk.Flushes) : EFI_ACCESS_DENIED;
}

} // namespace host
