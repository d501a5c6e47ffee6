#include "tools/profiles/profile_format.h"

#include "uefi/byte_reader.h"
#include "uefi/copy_bytes.h"
#include "uefi/format.h"
#include "uefi/text.h"

#include <algorithm>
#include <functional>

namespace {

constexpr UINT8 FORMAT_REVISION = 2;
constexpr UINTN MAX_NUMERIC_VERSION_LENGTH = 14;

std::string_view TextOf(std::span<const CHAR8> field) {
    return {field.begin(), std::ranges::find(field, '\0')};
}

// The field must be zero to begin with. Its last character stays so.
void SetText(std::span<CHAR8> field, std::string_view text) {
    text.copy(field.data(), field.size() - 1);
}

bool Holds(std::span<const CHAR8> field, std::string_view text) {
    return TextOf(field) == text || TextOf(field) == text.substr(0, field.size() - 1);
}

UINT8 SumOf(Bytes bytes) {
    return static_cast<UINT8>(std::ranges::fold_left(bytes, UINTN{0}, std::plus{}));
}

std::string NumericVersion(const FirmwareIdentity& identity) {
    const String text = Format(u"%d.%d.%d", UINT16{identity.Major}, identity.Minor, identity.Build);
    return Narrow(text).substr(0, MAX_NUMERIC_VERSION_LENGTH);
}

} // namespace

std::string_view ProfileFileHeader::Model() const {
    return TextOf(ModelField);
}

std::string_view ProfileFileHeader::Version() const {
    return TextOf(VersionField);
}

std::string_view ProfileFileHeader::Name() const {
    return TextOf(NameField);
}

bool ProfileFileHeader::IsFor(const BoardInfoProtocol& board) const {
    return Holds(ModelField, board.ModelName) && Holds(VersionField, board.VersionText);
}

Result<Buffer<>> JoinProfileBlob(std::span<const Buffer<>> values) {
    UINTN size = 0;
    for (const Buffer<>& value : values) {
        size += sizeof(UINT32) + value.size();
    }
    if (size > MAX_PROFILE_BLOB_SIZE) {
        return EFI_BAD_BUFFER_SIZE;
    }
    auto blob = TRY(Buffer<>::AllocateUninitialized(size));
    UINT8* next = blob.data();
    for (const Buffer<>& value : values) {
        const auto length = static_cast<UINT32>(value.size());
        next = std::ranges::copy(BytesOf(length), next).out;
        next = std::ranges::copy(value, next).out;
    }
    return blob;
}

Result<std::vector<Bytes>> SplitProfileBlob(Bytes blob, std::span<const UINTN> lengths) {
    ByteReader reader{blob, EFI_NOT_FOUND};
    std::vector<Bytes> values;
    for (const UINTN length : lengths) {
        if (TRY(reader.U32()) != length) {
            return EFI_NOT_FOUND;
        }
        values.push_back(TRY(reader.Take(length)));
    }
    return values;
}

Result<Buffer<>> BuildProfileFile(const BoardInfoProtocol& board, std::string_view name, Bytes blob) {
    ProfileFileHeader header{.Revision = FORMAT_REVISION, .BlobLength = static_cast<UINT16>(blob.size())};
    SetText(header.ModelField, board.ModelName);
    SetText(header.VersionField, board.VersionText);
    SetText(header.NumericVersionField, NumericVersion(board.Identity));
    SetText(header.NameField, name);
    header.Checksum = static_cast<UINT8>(-(SumOf(BytesOf(header)) + SumOf(blob)));

    auto file = TRY(Buffer<>::Allocate(std::max(PROFILE_FILE_MIN_SIZE, sizeof(header) + blob.size())));
    CopyWhatFits(BytesOf(header), file.Span());
    CopyWhatFits(blob, file.Span().subspan(sizeof(header)));
    return file;
}

Result<Bytes> ParseProfileFile(Bytes file, const BoardInfoProtocol& board) {
    ByteReader reader{file};
    const auto header = TRY(reader.Read<ProfileFileHeader>());
    if (SumOf(file) != 0 || !header.IsFor(board)) {
        return EFI_INVALID_PARAMETER;
    }
    return reader.Take(header.BlobLength);
}
