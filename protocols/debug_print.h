// Optional: where the driver's diagnostics go. Without it there are none.
#pragma once

#include "uefi/types.h"

constexpr UINT32 DEBUG_WARN = 0x00000002;
constexpr UINT32 DEBUG_INFO = 0x00000040;
// Adds a line "text: ..." for every text that is drawn, except what is typed into a masked entry.
constexpr UINT32 DEBUG_VERBOSE = 0x00400000;
constexpr UINT32 DEBUG_ERROR = 0x80000000;

struct DebugPrintProtocol {
    static constexpr EFI_GUID Guid = "5C1F7B0E-3D92-4A67-9E48-B1D06A27C4F3"_guid;

    // The levels that the platform wants. The driver does not even format the others.
    UINT32 LevelMask;
    // `text` is UTF-8 and brings its own line feeds. It may be called at any level up to TPL_NOTIFY.
    void(EFIAPI* Print)(DebugPrintProtocol* self, UINT32 level, const CHAR8* text);
};
static_assert(sizeof(DebugPrintProtocol) == 16 && offsetof(DebugPrintProtocol, Print) == 8);
