// The variable `SecureVarPresent` (SecureBootSetupGuid): what each Secure Boot key database holds, for the board's
// forms.
#pragma once

#include "uefi/variable.h"

#include <array>

inline constexpr EFI_GUID EFI_IMAGE_SECURITY_DATABASE_GUID = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

enum class KeyState : UINT8 { Absent, Custom, Default, DefaultAndCustom, BoardMaker };

struct KeyDatabase {
    StringView Name;
    EFI_GUID Guid;
};

inline constexpr std::array<KeyDatabase, 6> KEY_DATABASES{{
    {u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"dbr", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"db", EFI_IMAGE_SECURITY_DATABASE_GUID},
    {u"KEK", EFI_GLOBAL_VARIABLE},
    {u"PK", EFI_GLOBAL_VARIABLE},
}};

inline constexpr StringView KEY_STATES_NAME = u"SecureVarPresent";
// In the order of KEY_DATABASES.
using KeyStates = std::array<KeyState, KEY_DATABASES.size()>;
