#include "graphics/boot_graphics_table.h"

#include "graphics/screen_images.h"
#include "uefi/protocol.h"
#include "uefi/standard_protocols/acpi_table.h"

#include <array>
#include <bit>

namespace {

#pragma pack(push, 1)
struct BootGraphicsTable {
    EFI_ACPI_DESCRIPTION_HEADER Header;
    UINT16 Version;
    BOOLEAN Displayed;
    UINT8 ImageType; // 0 is BMP
    UINT64 ImageAddress;
    UINT32 ImageX;
    UINT32 ImageY;
};
#pragma pack(pop)
static_assert(sizeof(BootGraphicsTable) == 56);

constexpr EFI_ACPI_DESCRIPTION_HEADER HEADER{
    .Signature = std::bit_cast<UINT32>(std::array{'B', 'G', 'R', 'T'}),
    .Length = sizeof(BootGraphicsTable),
    .Revision = 1,
    .OemId = {'M', 'O', 'R', 'V', 'E', 'N'},
    .OemTableId = "V E K ",
    .OemRevision = 0x01072009,
    .CreatorId = std::bit_cast<UINT32>(std::array{'V', 'E', 'K', ' '}),
    .CreatorRevision = 0x00010013,
};

struct PublishedLogo {
    Buffer<> Bmp;
    Point Origin;
    // While the table is installed.
    std::optional<UINTN> Key;
};
constinit PublishedLogo gBgrt;

BootGraphicsTable BuildBgrt(bool displayed) {
    BootGraphicsTable table{.Header = HEADER,
                            .Version = 1,
                            .Displayed = displayed,
                            .ImageAddress = reinterpret_cast<UINTN>(gBgrt.Bmp.data()),
                            .ImageX = static_cast<UINT32>(gBgrt.Origin.X),
                            .ImageY = static_cast<UINT32>(gBgrt.Origin.Y)};
    table.Header.Checksum = static_cast<UINT8>(-std::ranges::fold_left(BytesOf(table), 0, std::plus{}));
    return table;
}

Result<EFI_ACPI_TABLE_PROTOCOL*> LocateAcpiTables() {
    return LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
}

EFI_STATUS RemoveTable() {
    if (const auto key = gBgrt.Key) {
        auto* acpi = TRY(LocateAcpiTables());
        TRY(acpi->UninstallAcpiTable(acpi, *key));
        gBgrt.Key.reset();
    }
    return EFI_SUCCESS;
}

EFI_STATUS InstallBgrt(bool displayed) {
    auto* acpi = TRY(LocateAcpiTables());
    const BootGraphicsTable table = BuildBgrt(displayed);
    UINTN key = 0;
    TRY(acpi->InstallAcpiTable(acpi, &table, sizeof(table), &key));
    gBgrt.Key = key;
    return EFI_SUCCESS;
}

} // namespace

EFI_STATUS PublishBootLogo(Rect area, bool displayed) {
    Buffer<> bmp = TRY(CaptureToBmp(area));
    TRY(RemoveTable());
    gBgrt = {.Bmp = std::move(bmp), .Origin = area.Origin()};
    const EFI_STATUS status = InstallBgrt(displayed);
    if (IsError(status)) {
        gBgrt = {};
    }
    return status;
}

EFI_STATUS InvalidateBgrt() {
    if (gBgrt.Bmp.empty()) {
        return EFI_SUCCESS;
    }
    TRY(RemoveTable());
    return InstallBgrt(false);
}

void UninstallBgrt() {
    Ignore(RemoveTable());
}

void InstallBgrtForLegacyBoot() {
    Ignore(InvalidateBgrt());
}
