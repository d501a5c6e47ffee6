// The bytes of a profile. Its blob is a row of variable values, each behind its 32-bit length; its file is a header
// that ties it to one model and firmware version, the blob, and padding.
#pragma once

#include "protocols/board_info.h"
#include "uefi/memory.h"

#include <string>
#include <vector>

constexpr UINTN MAX_PROFILE_NAME_LENGTH = 20;
constexpr UINTN MAX_PROFILE_BLOB_SIZE = 0xFFFF;

// Each text is ASCII, and ends with a NUL or with its field.
#pragma pack(push, 1)
struct ProfileFileHeader {
    std::array<CHAR8, 32> ModelField;
    std::array<CHAR8, 8> VersionField;
    std::array<CHAR8, 16> NumericVersionField;
    UINT8 Revision;
    // Brings the 8-bit sum of the whole file to 0.
    UINT8 Checksum;
    UINT16 BlobLength;
    UINT32 Reserved;
    std::array<CHAR8, MAX_PROFILE_NAME_LENGTH + 1> NameField;

    std::string_view Model() const;
    std::string_view Version() const;
    std::string_view Name() const;
    // A text of the board's that is longer than its field counts as far as the field holds it.
    bool IsFor(const BoardInfoProtocol& board) const;
};
#pragma pack(pop)
static_assert(sizeof(ProfileFileHeader) == 0x55 && offsetof(ProfileFileHeader, Revision) == 0x38 &&
              offsetof(ProfileFileHeader, BlobLength) == 0x3A && offsetof(ProfileFileHeader, NameField) == 0x40);

constexpr UINTN PROFILE_FILE_MIN_SIZE = sizeof(ProfileFileHeader) + 0xF000;
constexpr UINTN PROFILE_FILE_MAX_SIZE = sizeof(ProfileFileHeader) + MAX_PROFILE_BLOB_SIZE;

// EFI_BAD_BUFFER_SIZE when the values are too large for a profile.
Result<Buffer<>> JoinProfileBlob(std::span<const Buffer<>> values);
// Views of the blob's first values. EFI_NOT_FOUND unless they have exactly these lengths.
Result<std::vector<Bytes>> SplitProfileBlob(Bytes blob, std::span<const UINTN> lengths);

// The blob is one of JoinProfileBlob.
Result<Buffer<>> BuildProfileFile(const BoardInfoProtocol& board, std::string_view name, Bytes blob);
// A view of the blob. EFI_INVALID_PARAMETER for a file that is damaged, or of another model or firmware version.
Result<Bytes> ParseProfileFile(Bytes file, const BoardInfoProtocol& board);
