#include "widgets/modal_loop.h"

#include "graphics/compositor.h"
#include "widgets/timed_message.h"

EFI_STATUS RunModalLoop(Object& dialog, const ModalLoopOptions& options) {
    InputSource input{options.TickPeriod, options.CapturesScreen};
    EFI_STATUS status = EFI_SUCCESS;
    while (status != CLOSE_LOOP && !(options.Done && options.Done())) {
        if (RemoveExpiredTimedMessage() || status == EFI_SUCCESS) {
            if (dialog.Draw() == EFI_OUT_OF_RESOURCES) {
                return EFI_OUT_OF_RESOURCES;
            }
            if (options.AfterDraw != nullptr) {
                options.AfterDraw();
            }
            ComposeAndFlush();
        }
        FollowPointerViewport();
        ActionRecord* action = input.GetAction();
        status = action != nullptr ? dialog.HandleAction(*action) : EFI_NOT_READY;
    }
    return EFI_SUCCESS;
}

void RefreshHeaderClock() {
    if (gHeaderClock != nullptr) {
        gHeaderClock->RefreshClock();
    }
}
