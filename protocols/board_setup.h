// Optional: how other drivers of the board take part in setup.
#pragma once

#include "uefi/status.h"

// Values that go into `Setup` whenever the defaults are loaded; src/board/setup_defaults.cpp says where.
struct BoardSetupValuesProtocol {
    static constexpr EFI_GUID Guid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

    UINT8 Values[20];
};

// Data that the board prepares when setup first needs it.
struct BoardSetupPrepProtocol {
    static constexpr EFI_GUID Guid = "FE0DB1E7-D9E3-4311-9B0D-D7BEAECF30A9"_guid;

    UINT64 Reserved;
    void* Data;
    EFI_STATUS(EFIAPI* Prepare)(BoardSetupPrepProtocol* self, void** data);
};
static_assert(offsetof(BoardSetupPrepProtocol, Data) == 8 && offsetof(BoardSetupPrepProtocol, Prepare) == 16);

// Installed for good, without an interface, once Prepare has succeeded.
inline constexpr EFI_GUID BoardSetupReadyGuid = "BFA55D7E-E5E4-494C-AB94-308F18AB8F1A"_guid;

// `TVKRSTConfigData` (BoardVariableGuid): the settings of a RAID set, which loading the defaults must not break up.
struct RstConfigData {
    UINT8 Valid; // 1
    UINT8 UefiDriver;
    UINT8 Remap[3];
};
static_assert(sizeof(RstConfigData) == 5);
inline constexpr StringView RST_CONFIG_NAME = u"TVKRSTConfigData";

// `Ep`: a copy of the SETUP_EP_ fields of `Setup`, which exists while they are enabled.
struct EpRecord {
    UINT8 Reserved1;
    UINT8 Enabled;
    UINT8 Mode;
    UINT8 Reserved2[5];
    UINT64 MaskedKeyA;
    UINT64 MaskedKeyB;
    UINT32 Size;
    UINT32 Reserved3;

    bool operator==(const EpRecord&) const = default;
};
static_assert(sizeof(EpRecord) == 32 && offsetof(EpRecord, MaskedKeyA) == 8 && offsetof(EpRecord, Size) == 24);
inline constexpr EFI_GUID EpVariableGuid = "73DAD563-8F27-42AF-918F-8651EB0A93EF"_guid;
// XORed with the keys. They hide them from a glance and no more.
constexpr UINT64 EP_MASK_A = 0x7C1D94E35AB2068F;
constexpr UINT64 EP_MASK_B = 0xD36A0F81C7594BE2;

// `SetUpdateCountVar`: the number of saves, in 32 bits.
inline constexpr EFI_GUID SetUpdateCountVarGuid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;
