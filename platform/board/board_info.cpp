#include "platform/board/board_info.h"

#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "protocols/board_info.h"
#include "protocols/cmos_token.h"
#include "protocols/cpu_info.h"
#include "protocols/logo_badging.h"
#include "protocols/post_state_record.h"
#include "uefi/byte_reader.h"
#include "uefi/firmware_file.h"
#include "uefi/protocol.h"
#include "uefi/text.h"

namespace {

// A FirmwareIdentity and the version as text; see builder/identity.py.
constexpr EFI_GUID IDENTITY_FILE = "9E2F6A14-3B7C-4D58-A1E0-C5874D0B96F3"_guid;
constexpr EFI_GUID BADGE_FILE = "6A0D3C59-E7B2-4184-8F6E-25C9B1D074A3"_guid;

struct CmosToken {
    UINT16 Token;
    UINT8 Value;
};
constinit std::vector<CmosToken> gWrittenTokens;

EFI_STATUS EFIAPI GetCpuInfo(CpuInfoProtocol* /*self*/, UINTN processor, const CpuInfo** info) {
    static const std::string brand = BoardText("cpu_brand").value_or("Virtual Processor i7-6700K @ 4.00GHz");
    static const CpuInfo only{.BrandString = brand.c_str()};
    *info = &only;
    return processor == 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI ReadToken(CmosTokenProtocol* /*self*/, UINT16 token, UINT8* value) {
    const auto written = std::ranges::find(gWrittenTokens, token, &CmosToken::Token);
    *value = written != gWrittenTokens.end() ? written->Value : BoardNumber(Narrow(Format(u"cmos_%04X", token)), 0);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteToken(CmosTokenProtocol* /*self*/, UINT16 token, UINT8 value) {
    std::erase_if(gWrittenTokens, [token](CmosToken written) { return written.Token == token; });
    gWrittenTokens.push_back({token, value});
    LogBoard(u"cmos %04X = %02X", token, value);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetBadge(LogoBadgingProtocol* /*self*/, UINT32 instance, LogoBadge* badge) {
    const Buffer<> section = TRY(ReadSectionFromFv(BADGE_FILE, EFI_SECTION_RAW, instance));
    ByteReader reader{section};
    badge->Placement = TRY(reader.Read<ImagePlacement>());
    badge->XMargin = TRY(reader.Read<INT32>());
    badge->YMargin = TRY(reader.Read<INT32>());
    badge->FileSize = reader.Remaining();
    badge->File = TRY(Buffer<>::CopyOf(reader.Rest())).Release();
    return EFI_SUCCESS;
}

constexpr StringView FIRMWARE_VENDOR = u"Tavrik";

// The shell's banner and the operating system show these. The name outlives boot services, as the table does.
EFI_STATUS NameFirmware(const FirmwareIdentity& identity) {
    const UINTN size = (FIRMWARE_VENDOR.size() + 1) * sizeof(CHAR16);
    void* vendor = nullptr;
    TRY(gBS->AllocatePool(EfiRuntimeServicesData, size, &vendor));
    std::ranges::copy(FIRMWARE_VENDOR, static_cast<CHAR16*>(vendor));
    static_cast<CHAR16*>(vendor)[FIRMWARE_VENDOR.size()] = 0;
    gST->FirmwareVendor = static_cast<const CHAR16*>(vendor);
    gST->FirmwareRevision = UINT32{identity.Major} << 16 | UINT32{identity.Minor} << 8 | identity.Build;
    UINT32 checksum = gST->Hdr.CRC32 = 0;
    TRY(gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &checksum));
    gST->Hdr.CRC32 = checksum;
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS InstallBoardInfo() {
    static BoardInfoProtocol info;
    static std::string version;
    const Buffer<> file = TRY(ReadFileDataFromFv(IDENTITY_FILE));
    ByteReader reader{file};
    info.Identity = TRY(reader.Read<FirmwareIdentity>());
    version = TRY(reader.AsciiString());
    info.ModelName = info.Identity.BoardId.data();
    info.VersionText = version.c_str();
    TRY(NameFirmware(info.Identity));
    return InstallOnNewHandle(info);
}

EFI_STATUS InstallCpuInfo() {
    static CpuInfoProtocol cpu{GetCpuInfo};
    return InstallOnNewHandle(cpu);
}

EFI_STATUS InstallCmosTokens() {
    static CmosTokenProtocol cmos{.Read = ReadToken, .Write = WriteToken};
    return InstallOnNewHandle(cmos);
}

EFI_STATUS InstallPostStateRecord() {
    static PostStateRecordProtocol record;
    return InstallOnNewHandle(record);
}

EFI_STATUS InstallLogoBadging() {
    static LogoBadgingProtocol badging{GetBadge};
    return ReadFileDataFromFv(BADGE_FILE) ? InstallOnNewHandle(badging) : EFI_SUCCESS;
}
