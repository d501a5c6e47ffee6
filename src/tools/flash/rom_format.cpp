#include "tools/flash/rom_format.h"

#include "core/debug.h"
#include "uefi/byte_reader.h"
#include "uefi/protocol.h"

#include <numeric>

namespace {

constexpr EFI_GUID FirmwareCapsuleGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;
constexpr UINTN CAPSULE_IMAGE_OFFSET_FIELD = 28;

struct [[gnu::packed]] RomImageTrailer {
    CHAR8 Tag[8];
    UINT8 Reserved1;
    CHAR8 Separator;
    UINT32 ImageOffset;
    UINT8 Reserved2[17];
    UINT8 Checksum;
};
static_assert(sizeof(RomImageTrailer) == ROM_FILE_EDGE_SIZE && offsetof(RomImageTrailer, ImageOffset) == 10);

Result<UINT64> ReadTrailerOffset(Bytes tail) {
    const auto trailer = TRY(ByteReader{tail}.Read<RomImageTrailer>());
    const Bytes summed = BytesOf(trailer).first(offsetof(RomImageTrailer, Checksum));
    if (std::string_view{trailer.Tag, sizeof(trailer.Tag)} != "#TvkZF12" || trailer.Separator != ' ' ||
        static_cast<UINT8>(std::accumulate(summed.begin(), summed.end(), 0)) != trailer.Checksum) {
        return EFI_UNSUPPORTED;
    }
    return UINT64{trailer.ImageOffset};
}

Result<UINT64> OffsetIfImageFits(UINT64 offset, UINT64 room) {
    if (offset + ROM_IMAGE_SIZE > room) {
        return EFI_BAD_BUFFER_SIZE;
    }
    return offset;
}

// The prefix and the suffix count as signed bytes.
RomVersion MakeVersion(CHAR8 prefix, UINT8 major, UINT8 minor, CHAR8 suffix) {
    return {(static_cast<UINT32>(static_cast<INT8>(prefix)) << 24) + (major << 16) + (minor << 8) +
            static_cast<INT8>(suffix)};
}

Result<FirmwareIdentity> FindHighestIdentity(Bytes image, const FirmwareIdentity& board) {
    const ByteReader reader{image};
    const auto signature = std::bit_cast<UINT64>(board.Signature);
    for (UINTN offset = ROM_IMAGE_SIZE - sizeof(FirmwareIdentity); offset > 0; --offset) {
        if (TRY(reader.ReadAt<UINT64>(offset)) == signature) {
            return reader.ReadAt<FirmwareIdentity>(offset);
        }
    }
    return EFI_NOT_FOUND;
}

} // namespace

Result<UINT64> AdjustPackImage(UINT64 fileSize, Bytes head, Bytes tail) {
    DebugPrint(DEBUG_INFO, "%a\n", "AdjustPackImage");
    if (fileSize < ROM_IMAGE_SIZE) {
        DebugPrint(DEBUG_INFO, "Image Size too small !\n");
        return EFI_BAD_BUFFER_SIZE;
    }
    // A capsule header is obeyed even on a file of one image's size, which then holds the whole image only at 0.
    const ByteReader start{head};
    if (TRY(start.ReadAt<EFI_GUID>(0)) == FirmwareCapsuleGuid) {
        return OffsetIfImageFits(TRY(start.ReadAt<UINT16>(CAPSULE_IMAGE_OFFSET_FIELD)), fileSize);
    }
    if (fileSize == ROM_IMAGE_SIZE) {
        return UINT64{0};
    }
    return OffsetIfImageFits(TRY(ReadTrailerOffset(tail)), fileSize - sizeof(RomImageTrailer));
}

Result<RomVersions> ReadRomVersion(Bytes image, const FirmwareIdentity& board) {
    const FirmwareIdentity found = TRY(FindHighestIdentity(image, board));
    if (found.BoardId != board.BoardId) {
        return EFI_NOT_FOUND;
    }
    return RomVersions{MakeVersion(found.VersionPrefix, found.VersionMajor, found.VersionMinor, found.VersionSuffix),
                       MakeVersion(0, found.RequiredMajor, found.RequiredMinor, 0)};
}

RomVersion GetRunningFirmwareVersion(const FirmwareIdentity& board) {
    return MakeVersion(0, board.VersionMajor, board.VersionMinor, board.VersionSuffix);
}

Result<RomVersion> CheckRomImage(Bytes image) {
    const auto* board = TRY(LocateProtocol<BoardInfoProtocol>());
    const RomVersions versions = TRY(ReadRomVersion(image, board->Identity));
    if (GetRunningFirmwareVersion(board->Identity).Value < versions.Required.Value) {
        return EFI_INCOMPATIBLE_VERSION;
    }
    return versions.Own;
}

bool IsSameOrNewer(Bytes image) {
    const auto version = CheckRomImage(image);
    return version && IsSameOrNewer(*version);
}

bool IsSameOrNewer(RomVersion checked) {
    const auto* board = FindProtocol<BoardInfoProtocol>();
    return board != nullptr && checked.Rank() >= GetRunningFirmwareVersion(board->Identity).Value;
}

String FormatRomVersion(StringView path, RomVersion version) {
    const auto [suffix, minor, major, prefix] = std::bit_cast<std::array<UINT8, 4>>(version.Value);
    return Format(suffix > '0' ? u"%s (%c%d.%02d%c)" : u"%s (%c%d.%02d)", path, prefix, major, minor, suffix);
}
