// What setup tells other drivers. Each GUID is installed and removed at once, so a driver listens with a
// protocol notification.
#pragma once

#include "uefi/types.h"

// Every value has been written.
inline constexpr EFI_GUID SetupSavedEventGuid = "C7E3A94D-51B8-4F06-8D2A-7B94E0163CF5"_guid;
// BootOrder or LegacyDevOrder is about to be written with another value.
inline constexpr EFI_GUID BootOrderChangedEventGuid = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
// A graphical screen is about to be drawn.
inline constexpr EFI_GUID GraphicScreenStartGuid = "F504F8FE-7527-4B85-AE0B-EBBFB5BF0716"_guid;
