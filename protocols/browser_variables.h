// The variables that the browser itself uses: their fixed places in the variable list of the setup data, and their
// vendor GUIDs. builder/board/variables.py lays out the reference board's list from these.
#pragma once

#include "uefi/types.h"

inline constexpr UINT32 VAR_INDEX_SETUP = 0;
inline constexpr UINT32 VAR_INDEX_LANGUAGE = 1;     // PlatformLang
inline constexpr UINT32 VAR_INDEX_BOOT_TIMEOUT = 2; // Timeout
inline constexpr UINT32 VAR_INDEX_USER_DEFAULTS = 3;
inline constexpr UINT32 VAR_INDEX_FORMSET_LIST = 4;
inline constexpr UINT32 VAR_INDEX_PASSWORDS = 5;
inline constexpr UINT32 VAR_INDEX_PASSWORDS2 = 6;
inline constexpr UINT32 VAR_INDEX_BOOT_ORDER = 7;
inline constexpr UINT32 VAR_INDEX_LEGACY_DEV_ORDER = 8;
inline constexpr UINT32 VAR_INDEX_ADD_BOOT_OPTION = 9;
inline constexpr UINT32 VAR_INDEX_DELETE_BOOT_OPTION = 10;
inline constexpr UINT32 VAR_INDEX_BOOT_MANAGER = 11;    // the number of boot options
inline constexpr UINT32 VAR_INDEX_BOOT_NOW_COUNT = 12;  // the number of entries of the boot override list
inline constexpr UINT32 VAR_INDEX_LANGUAGE_CODES = 13;  // PlatformLangCodes
inline constexpr UINT32 VAR_INDEX_BBS_GROUP_COUNT = 14; // LegacyDev
inline constexpr UINT32 VAR_INDEX_BBS_GROUP = 15;       // LegacyGroup: the number of devices of the group being edited
inline constexpr UINT32 VAR_INDEX_PAGE_COUNT = 18;      // DynamicPageCount
inline constexpr UINT32 VAR_INDEX_DRIVER_MANAGER = 22;  // the number of driver options
inline constexpr UINT32 VAR_INDEX_DRIVER_ORDER = 23;
inline constexpr UINT32 VAR_INDEX_ADD_DRIVER_OPTION = 24;
inline constexpr UINT32 VAR_INDEX_DELETE_DRIVER_OPTION = 25;
// Positions where a board keeps variables that it writes itself, such as a reset request or the state of the Secure
// Boot keys. The browser does not count a change of them as the user's.
inline constexpr UINT32 VAR_INDEX_BOARD_STATE[] = {17, 19, 20, 26, 27, 28, 29, 30};

// The varstore whose first word tells the platform, at a save, that leaving setup will reset the machine.
inline constexpr UINT16 RESET_REQUEST_VARSTORE_ID = 0xF017;

inline constexpr EFI_GUID SetupFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;
// SecureVarPresent
inline constexpr EFI_GUID SecureBootSetupGuid = SetupFormSetGuid;
// SetupFavorite, TavrikEasySetup, the boot-device slots, the user profiles and more
inline constexpr EFI_GUID BoardVariableGuid = "8F132913-6907-4192-A227-6CBCD7A50E6C"_guid;
inline constexpr EFI_GUID CpuSetupGuid = "B08F97FF-E6E8-4193-A997-5E9E9B0ADB32"_guid;
// The serial and parallel port settings, PNP0501_0_NV and its like
inline constexpr EFI_GUID LegacyPortVariableGuid = "560BF58A-1E0D-4D7E-953F-2980A261E031"_guid;

// BootManager, DisabledDevs
inline constexpr EFI_GUID BootManagerGuid = "B4909CF3-7B93-4751-9BD8-5BA8220B9BB2"_guid;
inline constexpr EFI_GUID DriverManagerGuid = "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid;
inline constexpr EFI_GUID BootNowCountGuid = "052E6EB0-F240-42C5-8309-45874545C6B4"_guid;
// LegacyDevOrder, LegacyDev, LegacyGroup
inline constexpr EFI_GUID LegacyDevOrderGuid = "A56074DB-65FE-45F7-BD21-2D2BDD8E9652"_guid;
inline constexpr EFI_GUID DynamicPageCountGuid = "B63BF800-F267-4F55-9217-E97FB3B69846"_guid;
inline constexpr EFI_GUID DrvHealthCtrlCntGuid = "58279C2D-FB19-466E-B42E-CD437016DC25"_guid;
inline constexpr EFI_GUID SystemAccessGuid = "3D9A61F2-84C7-4B1E-A05D-6C2E97F1B438"_guid;
// PasswordsLocked, SetupPasswordPolicy
inline constexpr EFI_GUID PasswordLockGuid = "E1B7C0A4-5D26-4F83-9A1E-73C84B2D69F0"_guid;

// The built-in shell's file in the firmware volumes; also the vendor of the variable of its command in setup. Setup
// starts it for the administrator, and nothing else does: a load option that names it is passed over.
inline constexpr EFI_GUID BuiltInShellFileGuid = "7C04A583-9E3E-4F1C-AD65-E05268D0B4D1"_guid;

// StdDefaults, MfgDefaults
inline constexpr EFI_GUID DefaultsVariableGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
inline constexpr EFI_GUID DefaultBootOrderGuid = "A81C5E07-2F93-4D6A-B7E4-19D0C3586F2B"_guid;
inline constexpr EFI_GUID DefaultDriverOrderGuid = "6E47B9D3-C015-48F2-9A6C-D52B80E7143F"_guid;
inline constexpr EFI_GUID DefaultLegacyDevOrderGuid = "F2085C6A-97DE-4E31-8C4B-0A7631D9E5C8"_guid;
