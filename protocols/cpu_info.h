// What the platform knows about the processor.
#pragma once

#include "uefi/status.h"

struct CpuInfo {
    void* Reserved[2];
    const CHAR8* BrandString;
};
static_assert(offsetof(CpuInfo, BrandString) == 16);

struct CpuInfoProtocol {
    static constexpr EFI_GUID Guid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

    // The record stays the platform's. The driver asks only for processor 0.
    EFI_STATUS(EFIAPI* GetInfo)(CpuInfoProtocol* self, UINTN processor, const CpuInfo** info);
};
