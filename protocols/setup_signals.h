// What setup tells other drivers. Each GUID is installed and removed at once, so a driver listens with a
// protocol notification.
#pragma once

#include "uefi/types.h"

// Every value has been written.
inline constexpr EFI_GUID SetupSavedEventGuid = "C7E3A94D-51B8-4F06-8D2A-7B94E0163CF5"_guid;
// BootOrder or LegacyDevOrder is about to be written with another value.
inline constexpr EFI_GUID BootOrderChangedEventGuid = "1B6BC809-C986-4937-934F-1EA58622FE50"_guid;
// The user is entering setup or the boot menu.
inline constexpr EFI_GUID EnteringSetupEventGuid = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;
// F12 has been pressed in setup, and the screen captured.
inline constexpr EFI_GUID CaptureKeyEventGuid = "71030B81-0F72-4B48-B5E8-BCCD5178609E"_guid;
// A graphical screen is about to be drawn.
inline constexpr EFI_GUID GraphicScreenStartGuid = "F504F8FE-7527-4B85-AE0B-EBBFB5BF0716"_guid;
