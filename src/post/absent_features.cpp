#include "post/absent_features.h"

#include "core/post_state.h"
#include "protocols/extended_key_input.h"
#include "uefi/protocol.h"

EFI_STATUS RunSetup() {
    if (gST->ConIn != nullptr) {
        UINTN index = 0;
        Ignore(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index));
        PollPostKeys();
    }
    gEnterSetupFlag = false;
    return EFI_UNSUPPORTED;
}

void PollPostKeys() {
    auto* keyboard = HandleProtocol<ExtendedKeyInputProtocol>(gST->ConsoleInHandle);
    for (KeyRecord key{}; keyboard != nullptr && !IsError(keyboard->ReadKey(keyboard, &key));) {
        if (key.ScanCode == SCAN_DELETE || key.ScanCode == SCAN_F2) {
            gEnterSetupFlag = true;
        }
    }
}
