// Reports each key of the extended key input. Like the setup driver, it drops what is queued behind a key.

#include "protocols/extended_key_input.h"
#include "tests/system/payloads/payload.h"
#include "uefi/protocol.h"

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE imageHandle, EFI_SYSTEM_TABLE* systemTable) {
    InitializeTables(imageHandle, systemTable);
    auto* input = TRY(HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle));
    Report(u"echoing keys");
    for (UINTN index = 0;;) {
        KeyRecord key{};
        TRY(gBS->WaitForEvent(1, &input->WaitForKey, &index));
        TRY(input->ReadKey(input, &key));
        for (KeyRecord dropped{}; !IsError(input->ReadKey(input, &dropped));) {
        }
        Report(u"key %X %X %X %d %X", key.ScanCode, key.UnicodeChar, key.KeyShiftState & ~EFI_SHIFT_STATE_VALID,
               key.KeyCode, key.Ps2ScanCode);
    }
}
