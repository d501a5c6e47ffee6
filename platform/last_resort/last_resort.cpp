// The application in the firmware volume that the driver starts when no disk has anything to boot. A board might
// offer a shell or a recovery tool here.

#include "uefi/result.h"
#include "uefi/standard_protocols/text_input.h"
#include "uefi/standard_protocols/text_output.h"
#include "uefi/tables.h"

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    TRY(gST->ConOut->ClearScreen(gST->ConOut));
    TRY(gST->ConOut->OutputString(gST->ConOut, u"No operating system was found. Press a key to enter setup.\r\n"));
    UINTN index = 0;
    EFI_INPUT_KEY key{};
    TRY(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index));
    return gST->ConIn->ReadKeyStroke(gST->ConIn, &key);
}
