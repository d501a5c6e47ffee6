// Bytes that the board keeps in battery-backed memory, each named by a token.
#pragma once

#include "uefi/status.h"

// The board's early code leaves these two values for POST to report.
constexpr UINT16 CMOS_TOKEN_CLOCK_STATE = 0x8230;
constexpr UINT8 CMOS_CLOCK_NOT_SET = 0xA5;
constexpr UINT16 CMOS_TOKEN_DEFAULTS_STATE = 0x8238;
constexpr UINT8 CMOS_DEFAULTS_LOADED = 'Z';
// Cleared with those two.
constexpr UINT16 CMOS_TOKEN_NOTICE_STATE = 0x8258;
// Cleared when setup is entered, and before an overclocking preset resets the machine.
constexpr UINT16 CMOS_TOKEN_START_STATE = 0x8300;
// The first of eight bytes.
constexpr UINT16 CMOS_TOKEN_WAKE_KEY = 0x8328;
constexpr UINT16 CMOS_TOKEN_STEP = 8;

struct CmosTokenProtocol {
    static constexpr EFI_GUID Guid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;

    void* Reserved;
    EFI_STATUS(EFIAPI* Read)(CmosTokenProtocol* self, UINT16 token, UINT8* value);
    EFI_STATUS(EFIAPI* Write)(CmosTokenProtocol* self, UINT16 token, UINT8 value);
};
static_assert(offsetof(CmosTokenProtocol, Read) == 8 && offsetof(CmosTokenProtocol, Write) == 16);
