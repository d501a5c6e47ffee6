// Reading the sections of files in the firmware volumes.
#pragma once

#include "uefi/memory.h"
#include "uefi/standard_protocols/firmware_volume.h"

Result<Buffer<>> ReadSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file, UINT8 type,
                             UINTN instance = 0);

// The data, after the subtype GUID, of the file's first freeform section of that subtype.
Result<Buffer<>> ReadSubtypeSection(EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file,
                                    const EFI_GUID& subtype);

// From the first volume that has the section; EFI_NOT_FOUND when none has.
Result<Buffer<>> ReadSectionFromFv(const EFI_GUID& file, UINT8 type, UINTN instance = 0);

// A file's data: its raw section, or else its PE32 image, from the first volume that has either.
Result<Buffer<>> ReadFileDataFromFv(const EFI_GUID& file);
