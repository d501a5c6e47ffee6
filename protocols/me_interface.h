// Optional: messages to the Management Engine. The driver sends one kind, which reads or sets the base clock.
#pragma once

#include "uefi/status.h"

constexpr UINT32 ME_MODE_NORMAL = 0;
constexpr UINT32 ME_STATUS_NOT_READY_MASK = 0x0F;

struct MeInterfaceProtocol {
    static constexpr EFI_GUID Guid = "3C7BC880-41F8-4869-AEFC-870A3ED28299"_guid;

    // The answer replaces the message.
    EFI_STATUS(EFIAPI* Exchange)(UINT32 device, void* message, UINT32 length, UINT32* answerLength, UINT8 hostAddress,
                                 UINT8 clientAddress);
    void* Reserved[6];
    EFI_STATUS(EFIAPI* GetStatus)(UINT32* status);
    EFI_STATUS(EFIAPI* GetMode)(UINT32* mode);
};
static_assert(offsetof(MeInterfaceProtocol, GetStatus) == 7 * sizeof(void*));

// Either of these says that the engine is disabled.
inline constexpr EFI_GUID MeDisabledProtocolGuid = "8D9B3387-73DB-456F-889D-6FFE90826409"_guid;
inline constexpr EFI_GUID MeDisabledHobGuid = "247323AF-C8F1-4B8C-9087-AA4BA7B76D6A"_guid;

constexpr UINT8 ICC_HOST_ADDRESS = 0;
constexpr UINT8 ICC_CLIENT_ADDRESS = 8;

enum IccCommand : UINT32 { ICC_READ_CLOCK = 26, ICC_WRITE_CLOCK = 27 };

struct IccClockSettings {
    UINT32 CurrentFrequency; // in Hz
    UINT32 RequestedFrequency;
    UINT32 MaximumFrequency;
    UINT32 Reserved1;
    UINT8 SpreadMode;
    UINT8 Spread; // in hundredths of a percent
    UINT16 Reserved2;
    UINT16 Flags;
    UINT16 Reserved3;
};

struct IccClockMessage {
    UINT32 Version = 0x00040000;
    IccCommand Command;
    UINT32 Status; // in the answer: zero for success
    UINT32 Length = 28;
    UINT32 Reserved1;
    UINT8 Clock; // these two only in a read
    UINT8 Set;
    UINT16 Reserved2;
    IccClockSettings Settings;
};
static_assert(sizeof(IccClockMessage) == 48 && offsetof(IccClockMessage, Clock) == 20 &&
              offsetof(IccClockMessage, Settings.RequestedFrequency) == 28 &&
              offsetof(IccClockMessage, Settings.Spread) == 41 && offsetof(IccClockMessage, Settings.Flags) == 44);

// Its presence lets the driver set the clock.
inline constexpr EFI_GUID IccServiceProtocolGuid = "B42B8D12-2ACB-499A-A920-DD5BE6CF09B1"_guid;

// One byte: 1 when the last save sent new clock settings.
inline constexpr StringView ICC_VARIABLE_NAME = u"VekIccVariable";
inline constexpr EFI_GUID IccVariableGuid = "E22110EA-7E23-41D2-8623-60034C10C8D6"_guid;
