// The names that a driver gives itself and its controllers.
#pragma once

#include "uefi/status.h"

// Languages are RFC 4646 tags.
struct EFI_COMPONENT_NAME2_PROTOCOL {
    static constexpr EFI_GUID Guid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;

    EFI_STATUS(EFIAPI* GetDriverName)(EFI_COMPONENT_NAME2_PROTOCOL* self, const CHAR8* language, const CHAR16** name);
    EFI_STATUS(EFIAPI* GetControllerName)(EFI_COMPONENT_NAME2_PROTOCOL* self, EFI_HANDLE controller, EFI_HANDLE child,
                                          const CHAR8* language, const CHAR16** name);
    const CHAR8* SupportedLanguages;
};

// The older form: the same members, with languages of three letters.
struct EFI_COMPONENT_NAME_PROTOCOL : EFI_COMPONENT_NAME2_PROTOCOL {
    static constexpr EFI_GUID Guid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;
};
