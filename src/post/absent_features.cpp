#include "post/absent_features.h"

#include "core/post_state.h"
#include "post/post_keys.h"
#include "uefi/protocol.h"
#include "uefi/protocols/text_input.h"

EFI_STATUS RunSetup() {
    if (gST->ConIn != nullptr) {
        UINTN index = 0;
        Ignore(gBS->WaitForEvent(1, &gST->ConIn->WaitForKey, &index));
        PollPostKeys();
    }
    gEnterSetupFlag = false;
    return EFI_UNSUPPORTED;
}
