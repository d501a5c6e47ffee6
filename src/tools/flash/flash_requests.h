// Updates that take more than one boot, or that were asked for before this one: carried out at the start of POST.
#pragma once

#include "core/own_variable.h"
#include "protocols/flash_utility.h"
#include "tools/flash/rom_file.h"

// The digest of the image whose Management Engine region a reset is to write: non-volatile, hidden from the operating
// system, and written by the firmware alone.
inline constexpr FirmwareOnlyVariable CONFIRMED_ME_IMAGE_VARIABLE{
    u"MeReFlashDigest", FlashUtilityVariableGuid, {VARIABLE_NV_BS}};

// Each request is carried out once and ends in a reset. This returns when there is none, or none that can be met.
void RunFlashBootEntries();

// Has the Management Engine's region of the image of those bytes at that path written after a global reset. Returns
// only if it cannot be noted.
void RequestMeReflash(StringView path, const Sha256Digest& image);

// Flashes the file and resets. Returns only when the file is gone or refused, and then nothing has changed. With the
// digest of the image that the user confirmed, a file that no longer holds those bytes is refused with a notice.
void FlashSelectedRom(const RomLocation& location, bool meUpdate, const std::optional<Sha256Digest>& confirmed = {});
