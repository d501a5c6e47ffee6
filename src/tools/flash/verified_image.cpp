#include "tools/flash/verified_image.h"

#include "core/hii_strings.h"
#include "strings/flash.h"
#include "tools/flash/flash_hardware.h"
#include "tools/flash/flash_screen.h"
#include "tools/flash/image_updater.h"
#include "tools/flash/rom_format.h"
#include "uefi/protocol.h"

namespace {

constexpr int ATTEMPTS = 3;

// The engine keeps pointers to these.
String gTitle;
String gPath;

template <typename Attempt>
EFI_STATUS TryRepeatedly(Attempt attempt) {
    EFI_STATUS status = EFI_SUCCESS;
    for (int count = 0; count < ATTEMPTS; ++count) {
        status = attempt();
        if (!IsError(status)) {
            break;
        }
        ShowFlashNotice(STR_FLASH_VERIFY_ERROR);
    }
    return status;
}

} // namespace

Result<VerifiedImage> VerifiedImage::VerifySecureFlash(LoadedRom rom) {
    VerifiedImage verified = TRY(VerifySecureFlash(rom.Image.Span().data()));
    // The engine may have moved the image elsewhere; its version is then that of other bytes.
    if (verified.Image.data() == rom.Image.Span().data()) {
        verified.CheckedVersion = rom.Version;
    }
    verified.Storage = std::move(rom.Image);
    return verified;
}

Result<VerifiedImage> VerifiedImage::VerifySecureFlash(UINT8* image) {
    auto* engine = FindProtocol<FlashUtilityProtocol>();
    if (engine == nullptr || image == nullptr) {
        return EFI_PROTOCOL_ERROR;
    }
    UINT64 word = 0;
    if (const EFI_STATUS status = engine->CheckSecureFlash(&image, &word, &image); IsError(status)) {
        ShowFlashNotice(STR_FLASH_CHECK_FAILED);
        return status;
    }
    return VerifiedImage{*engine, image};
}

void VerifiedImage::DescribeToEngine(StringView path, UINT16 flags) const {
    gTitle = OwnText(STR_FLASH_TITLE);
    gPath = path;
    Engine->Image = Image.data();
    Engine->Title = gTitle.c_str();
    Engine->Path = path.empty() ? nullptr : gPath.c_str();
    Engine->Flags = flags;
}

EFI_STATUS VerifiedImage::FlashRomImage(StringView path, UINT16 flags) {
    DescribeToEngine(path, flags);
    if (CheckedVersion ? IsSameOrNewer(*CheckedVersion) : IsSameOrNewer(Image)) {
        Storage.KeepForGood();
        const auto updater = LoadImageUpdater(Image);
        if (updater && !IsError(gBS->StartImage(*updater, nullptr, nullptr))) {
            return EFI_SUCCESS;
        }
    }
    return TryRepeatedly(Engine->FlashImage);
}

EFI_STATUS VerifiedImage::FlashByEngine() const {
    DescribeToEngine({}, 0);
    return Engine->FlashImage();
}

EFI_STATUS VerifiedImage::WriteRegion(FlashWriteProtocol& writer, UINTN offset, UINTN size, EFI_STRING_ID title,
                                      FlashProgressMode mode) const {
    const Bytes region = Image.subspan(offset, size);
    const UINTN blocks = size / FLASH_BLOCK_SIZE;
    return TryRepeatedly([&] {
        Ignore(OpenFlashProgress(OwnText(title).c_str(), nullptr, mode));
        QuiesceInputsForFlash();
        UINT64 word = 0;
        const EFI_STATUS status =
            Engine->WriteFlashBlocks(&writer, region.data(), blocks, FLASH_BASE + offset, &word, blocks);
        RestoreInputsAfterFlash();
        return status;
    });
}
