// Between the firmware update utility and the platform's flash engine. Each side fills its own members. Optional:
// without it images are listed but never flashed.
#pragma once

#include "uefi/status.h"

constexpr UINTN ROM_IMAGE_SIZE = 0x1000000;
constexpr UINTN FLASH_BLOCK_SIZE = 0x1000;
// Where the flash part is mapped. It starts with the Management Engine's region, and the rest is the firmware's.
constexpr UINT32 FLASH_BASE = 0xFF000000;
constexpr UINTN ME_REGION_SIZE = 0x200000;

// The text of the progress window when none is given.
enum FlashProgressMode : UINT8 {
    FLASH_PROGRESS_OWN_TEXT = 0,
    FLASH_PROGRESS_FIRMWARE = 1,
    FLASH_PROGRESS_PROCESSING = 2,
    FLASH_PROGRESS_ME = 3,
};

// The low byte is that of a FlashRequest.
enum FlashFlags : UINT16 {
    FLASH_NO_FINAL_MESSAGE = 0x01,
    FLASH_BIOS_REGION = 0x02,
    FLASH_ME_REGION = 0x04,
    FLASH_ENTIRE_ROM = 0x08,
    FLASH_FROM_BOOT_FLOW = 0x1000,
};

// The driver only hands it back to WriteFlashBlocks.
struct FlashWriteProtocol {
    static constexpr EFI_GUID Guid = "755B6596-6896-4BA3-B3DD-1C629FD1EA88"_guid;
};

struct FlashUtilityProtocol {
    static constexpr EFI_GUID Guid = "A7661E7C-8503-44D6-90DA-AFF3C825A11E"_guid;

    // The driver's, from the start of the hand-shake on.
    EFI_STATUS(EFIAPI* RunFlashUtility)(UINT8 meUpdate);
    EFI_STATUS(EFIAPI* ReturnSuccess)();
    EFI_STATUS(EFIAPI* ShowMessageByText)(const CHAR16* title, const CHAR16* text, UINT8 type, UINT8* result);
    EFI_STATUS(EFIAPI* OpenFlashProgress)(const CHAR16* title, const CHAR16* text, FlashProgressMode mode);
    // The platform's.
    EFI_STATUS(EFIAPI* WriteFlashBlocks)(FlashWriteProtocol* writer, const UINT8* data, UINTN blocks, UINT32 address,
                                         UINT64* status, UINTN totalBlocks);
    // The driver's.
    void(EFIAPI* UpdateFlashProgress)(UINT32 percent);
    // The platform's. FlashImage writes Image. CheckSecureFlash gets the same pointer twice and may change it; an error
    // means that the image must not be flashed.
    EFI_STATUS(EFIAPI* FlashImage)();
    EFI_STATUS(EFIAPI* CheckSecureFlash)(UINT8** image, UINT64* status, UINT8** checkedImage);
    void* Reserved[2];

    // The driver sets these before FlashImage. An image that came from memory has no path.
    const UINT8* Image;
    const CHAR16* Title;
    const CHAR16* Path;
    UINT16 Flags;

    // The driver's. The caller frees the string.
    CHAR16*(EFIAPI* GetFlashUtilityString)(EFI_HII_HANDLE handle, EFI_STRING_ID id);
};
static_assert(offsetof(FlashUtilityProtocol, Image) == 10 * 8 && sizeof(FlashUtilityProtocol) == 15 * 8);

// Of the variables that carry an update across a reset: MeReFlash, SelRomFile, TvkZFUtility and FlashEntireROM.
inline constexpr EFI_GUID FlashUtilityVariableGuid = "BBD1FC96-035D-41E6-A79C-7C5F9DAC5108"_guid;

// The start of TvkZFUtility, a request that another program leaves for the next boot. The file's path follows it, in
// UCS-2, to the end of the variable.
struct [[gnu::packed]] FlashRequestHeader {
    UINT8 Reserved;
    UINT16 Flags; // FlashFlags
    UINT8 Reserved2[6];
};
static_assert(sizeof(FlashRequestHeader) == 9 && offsetof(FlashRequestHeader, Flags) == 1);

// In a flash-update or recovery boot, this hand-off block holds the 64-bit address of a ROM image.
inline constexpr EFI_GUID FlashImageHobGuid = "DAC3CB98-2295-412E-826D-FDEEA320CF31"_guid;

// The application in a ROM image's main volume that flashes that image.
inline constexpr EFI_GUID ImageUpdaterFileGuid = "4E304BC0-3B03-4A97-BB55-91375189A31D"_guid;
constexpr UINTN ROM_MAIN_VOLUME_OFFSET = 0x250000;
