// A ROM image that the platform's flash engine has accepted. Nothing else can be written to the flash.
#pragma once

#include "protocols/flash_utility.h"
#include "tools/flash/rom_file.h"

class VerifiedImage {
public:
    // Tells the user when the engine refuses. The second form is for an image that someone else keeps in memory.
    static Result<VerifiedImage> VerifySecureFlash(LoadedRom rom);
    static Result<VerifiedImage> VerifySecureFlash(UINT8* image);

    // With the image's own updater if the versions allow it, else with the engine. These two make three attempts, and
    // tell the user of each that fails.
    EFI_STATUS FlashRomImage(StringView path, UINT16 flags);
    // Part of the image to the same part of the flash, with the power button and the keyboard off meanwhile.
    EFI_STATUS WriteRegion(FlashWriteProtocol& writer, UINTN offset, UINTN size, EFI_STRING_ID title,
                           FlashProgressMode mode) const;

    // One attempt by the engine.
    EFI_STATUS FlashByEngine() const;

private:
    VerifiedImage(FlashUtilityProtocol& engine, UINT8* image) : Engine{&engine}, Image{image, ROM_IMAGE_SIZE} {}

    void DescribeToEngine(StringView path, UINT16 flags) const;

    FlashUtilityProtocol* Engine;
    MutableBytes Image;
    // Known when the image was checked on loading, so that it need not be searched again.
    std::optional<RomVersion> CheckedVersion;
    PageAlignedBuffer Storage;
};
