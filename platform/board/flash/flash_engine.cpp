#include "platform/board/flash/flash_engine.h"

#include "board_forms/ids.h"
#include "platform/board/flash/flash_part.h"
#include "platform/board/flash/rom_signature.h"
#include "platform/board/forms/board_forms.h"
#include "platform/board/settings.h"
#include "platform/board/trace.h"
#include "protocols/flash_utility.h"
#include "uefi/protocol.h"

namespace {

FlashUtilityProtocol gUtility;
FlashWriteProtocol gWriter;

EFI_STATUS Write(UINTN offset, Bytes data) {
    LogBoard(u"flash %lX bytes at %lX", data.size(), offset);
    if (BoardNumber("flash_fails", 0) != 0 || offset > ROM_IMAGE_SIZE || data.size() > ROM_IMAGE_SIZE - offset) {
        return EFI_DEVICE_ERROR;
    }
    for (UINTN done = 0; done < data.size(); done += FLASH_BLOCK_SIZE) {
        TRY(gFlashPart->WriteBlock(offset + done, data.subspan(done, FLASH_BLOCK_SIZE)));
        gUtility.UpdateFlashProgress((done + FLASH_BLOCK_SIZE) * 100 / data.size());
    }
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI WriteFlashBlocks(FlashWriteProtocol* /*writer*/, const UINT8* data, UINTN blocks, UINT32 address,
                                   UINT64* /*status*/, UINTN /*totalBlocks*/) {
    return Write(address - FLASH_BASE, {data, blocks * FLASH_BLOCK_SIZE});
}

EFI_STATUS EFIAPI FlashImage() {
    Ignore(gUtility.OpenFlashProgress(gUtility.Title, nullptr, FLASH_PROGRESS_FIRMWARE));
    return Write(0, {gUtility.Image, ROM_IMAGE_SIZE});
}

EFI_STATUS EFIAPI CheckSecureFlash(UINT8** image, UINT64* /*status*/, UINT8** /*checkedImage*/) {
    return VerifyRomSignature({*image, ROM_IMAGE_SIZE});
}

EFI_STATUS StartUtility(EFI_QUESTION_ID question, const void* /*value*/) {
    const bool withMe = question == QUESTION_FLASH_UTILITY_WITH_ME;
    return gUtility.RunFlashUtility != nullptr ? gUtility.RunFlashUtility(withMe) : EFI_NOT_READY;
}

} // namespace

EFI_STATUS InstallFlashEngine() {
    if (gFlashPart == nullptr) {
        return EFI_SUCCESS;
    }
    gUtility.WriteFlashBlocks = WriteFlashBlocks;
    gUtility.FlashImage = FlashImage;
    gUtility.CheckSecureFlash = CheckSecureFlash;
    AttachToQuestion(QUESTION_FLASH_UTILITY, StartUtility);
    AttachToQuestion(QUESTION_FLASH_UTILITY_WITH_ME, StartUtility);
    TRY(InstallOnNewHandle(gWriter));
    return InstallOnNewHandle(gUtility);
}
