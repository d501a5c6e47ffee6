// What the password prompt tells other drivers. Each GUID is installed and removed at once.
#pragma once

#include "uefi/types.h"

inline constexpr EFI_GUID PasswordPromptEventGuid = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
inline constexpr EFI_GUID UserPasswordAcceptedEventGuid = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
inline constexpr EFI_GUID AdminPasswordAcceptedEventGuid = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
// The last try has failed, and the machine stops.
inline constexpr EFI_GUID PasswordInvalidEventGuid = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
// Follows any of the three above.
inline constexpr EFI_GUID PasswordPromptEndEventGuid = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;
