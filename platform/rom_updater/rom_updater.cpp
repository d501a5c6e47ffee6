// The updater that the reference board's ROM images carry. A real one would first move settings to the new firmware's
// layout; this one says that it runs and has the engine flash the image.

#include "protocols/flash_utility.h"
#include "uefi/protocol.h"

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    auto* engine = TRY(LocateProtocol<FlashUtilityProtocol>());
    Ignore(engine->OpenFlashProgress(engine->Title, nullptr, FLASH_PROGRESS_PROCESSING));
    return engine->FlashImage();
}
