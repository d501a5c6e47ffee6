#include "uefi/file.h"

#include "uefi/byte_reader.h"
#include "uefi/copy_bytes.h"
#include "uefi/protocol.h"
#include "uefi/sized_query.h"

namespace {

constexpr UINT64 CREATE_MODE = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE | EFI_FILE_MODE_CREATE;
constexpr UINTN USUAL_INFO_SIZE = 256;

Result<String> TrailingName(ByteReader& reader) {
    return reader.Ucs2Field(reader.Remaining() / sizeof(CHAR16));
}

Result<FileInfo> ParseFileInfo(Bytes record) {
    ByteReader reader{record, EFI_VOLUME_CORRUPTED};
    const auto info = TRY(reader.Read<EFI_FILE_INFO>());
    return FileInfo{TRY(TrailingName(reader)), info.FileSize, info.Attribute, info.ModificationTime};
}

} // namespace

void File::Closer::operator()(EFI_FILE_PROTOCOL* file) const {
    Ignore(file->Close(file));
}

Result<File> File::OpenVolume(EFI_HANDLE device) {
    auto* fileSystem = TRY(HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(device));
    EFI_FILE_PROTOCOL* root = nullptr;
    TRY(fileSystem->OpenVolume(fileSystem, &root));
    return File{root};
}

Result<File> File::Open(StringView path, UINT64 mode, UINT64 attributes) const {
    EFI_FILE_PROTOCOL* file = nullptr;
    TRY(Protocol->Open(Protocol.get(), &file, String{path}.c_str(), mode, attributes));
    return File{file};
}

Result<File> File::Create(StringView path) const {
    File file = TRY(Open(path, CREATE_MODE));
    const FileInfo info = TRY(file.Info());
    if (info.IsDirectory()) {
        return EFI_ACCESS_DENIED;
    }
    if (info.Size == 0) {
        return file;
    }
    TRY(std::move(file).Delete());
    return Open(path, CREATE_MODE);
}

Result<File> File::CreateDirectory(StringView path) const {
    File directory = TRY(Open(path, CREATE_MODE, EFI_FILE_DIRECTORY));
    if (!TRY(directory.Info()).IsDirectory()) {
        return EFI_ACCESS_DENIED;
    }
    return directory;
}

Result<Buffer<>> File::ReadInfo(const EFI_GUID& type) const {
    return QuerySized(
        [&](UINTN* size, UINT8* buffer) { return Protocol->GetInfo(Protocol.get(), &type, size, buffer); },
        USUAL_INFO_SIZE);
}

Result<FileInfo> File::Info() const {
    return ParseFileInfo(TRY(ReadInfo(EFI_FILE_INFO::Guid)));
}

Result<VolumeInfo> File::Volume() const {
    const Buffer<> record = TRY(ReadInfo(EFI_FILE_SYSTEM_INFO::Guid));
    ByteReader reader{record, EFI_VOLUME_CORRUPTED};
    const auto info = TRY(reader.Read<EFI_FILE_SYSTEM_INFO>());
    return VolumeInfo{TRY(TrailingName(reader)), info.VolumeSize, info.FreeSpace, info.ReadOnly != 0};
}

Result<std::optional<FileInfo>> File::NextEntry() {
    const Buffer<> record = TRY(QuerySized(
        [&](UINTN* size, UINT8* buffer) { return Protocol->Read(Protocol.get(), size, buffer); }, USUAL_INFO_SIZE));
    if (record.empty()) {
        return std::optional<FileInfo>{};
    }
    return std::optional{TRY(ParseFileInfo(record))};
}

Result<UINTN> File::Read(MutableBytes buffer) {
    UINTN size = buffer.size();
    if (size != 0) {
        TRY(Protocol->Read(Protocol.get(), &size, buffer.data()));
    }
    return std::min(size, buffer.size());
}

Result<Buffer<>> File::ReadAll(UINT64 maxSize) {
    const FileInfo info = TRY(Info());
    if (info.IsDirectory()) {
        return EFI_UNSUPPORTED;
    }
    if (info.Size > maxSize) {
        return EFI_BAD_BUFFER_SIZE;
    }
    auto contents = TRY(Buffer<>::AllocateUninitialized(info.Size));
    TRY(Seek(0));
    if (TRY(Read(contents)) != contents.size()) {
        return EFI_END_OF_FILE;
    }
    return contents;
}

EFI_STATUS File::Write(Bytes data) {
    UINTN size = data.size();
    if (size != 0) {
        TRY(Protocol->Write(Protocol.get(), &size, data.data()));
    }
    return size == data.size() ? EFI_SUCCESS : EFI_VOLUME_FULL;
}

EFI_STATUS File::Seek(UINT64 position) {
    return Protocol->SetPosition(Protocol.get(), position);
}

EFI_STATUS File::Flush() {
    return Protocol->Flush(Protocol.get());
}

EFI_STATUS File::Rename(StringView name) {
    const Buffer<> current = TRY(ReadInfo(EFI_FILE_INFO::Guid));
    auto info = TRY(ByteReader{current}.Read<EFI_FILE_INFO>());
    info.Size = sizeof(info) + (name.size() + 1) * sizeof(CHAR16);
    auto record = TRY(Buffer<>::Allocate(info.Size));
    CopyWhatFits(BytesOf(info), record.Span());
    CopyWhatFits(ElementBytes(name), record.Span().subspan(sizeof(info)));
    return Protocol->SetInfo(Protocol.get(), &EFI_FILE_INFO::Guid, record.size(), record.data());
}

EFI_STATUS File::Delete() && {
    EFI_FILE_PROTOCOL* file = Protocol.release();
    const EFI_STATUS status = file->Delete(file);
    return status == EFI_WARN_DELETE_FAILURE ? EFI_ACCESS_DENIED : status;
}
