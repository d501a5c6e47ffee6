// Optional: how a key at POST asks for the Management Engine's own setup (MEBX) or for remote assistance. The driver
// sets a bit in a record; the platform acts on it later.
#pragma once

#include "protocols/setup_field.h"
#include "uefi/hob.h"

// The header of a block of records, each of which starts as a GUID-extension hand-off block does.
struct MebxDataProtocol {
    static constexpr EFI_GUID Guid = "6725E645-4A7F-9969-82EC-D18721DE5A57"_guid;

    UINT16 Reserved1;
    UINT16 TotalSize; // with this header
    UINT8 Reserved2[26];
    UINT16 RecordCount;
    UINT32 Reserved3;
};
static_assert(sizeof(MebxDataProtocol) == 36 && offsetof(MebxDataProtocol, RecordCount) == 30);

inline constexpr EFI_GUID MebxRequestRecordGuid = "3F12AB6B-B04D-4824-BFB6-3EE75D020B84"_guid;
constexpr SetupField<EFI_GUID> MEBX_RECORD_NAME{sizeof(EFI_HOB_GENERIC_HEADER)};
constexpr SetupField<UINT32> MEBX_REQUESTS{28};
constexpr UINT32 MEBX_REQUEST_REMOTE_ASSISTANCE = 0x008;
constexpr UINT32 MEBX_REQUEST_SETUP = 0x800;

// The platform signals this group when MEBX has finished with the screen.
inline constexpr EFI_GUID MebxEventGroupGuid = "03FDF171-1D67-4ACE-A904-3E36D338FA74"_guid;

// MEBX is offered when the engine runs the firmware for managed computers.
inline constexpr StringView ME_SETUP_NAME = u"MeSetup";
inline constexpr EFI_GUID MeSetupGuid = "5432122D-D034-49D2-A6DE-65A829EB4C74"_guid;
constexpr SetupField<UINT8> ME_SETUP_FIRMWARE_KIND{1678};
constexpr UINT8 ME_FIRMWARE_MANAGED = 4;

// Remote assistance is offered when both this variable and this hand-off block allow it.
inline constexpr StringView MEBX_SETUP_NAME = u"MeBiosExtensionSetup";
inline constexpr EFI_GUID MeBiosExtensionSetupGuid = "AF013532-C828-4FBD-20AE-FEE6AFBEDD4E"_guid;
constexpr UINTN MEBX_SETUP_SIZE = 26;
constexpr SetupField<UINT8> MEBX_SETUP_REMOTE_ASSISTANCE{13};

inline constexpr EFI_GUID MeFeaturesHobGuid = "703EB2CD-5CA8-4233-9DA3-0D2D57E67334"_guid;
constexpr SetupField<UINT8> ME_HOB_FEATURES{28};
constexpr UINT8 ME_FEATURE_REMOTE_ASSISTANCE = 0x01;
