#include "widgets/box_screen.h"

#include "graphics/popup_backdrop.h"
#include "widgets/graphic_screen.h"
#include "widgets/timed_message.h"

BoxScreen::BoxScreen() : StartStatus{IsGraphicScreenUp() ? EFI_SUCCESS : StartOverlayScreen()} {}

BoxScreen::~BoxScreen() {
    if (IsOverlayScreenUp() && gOpenPopupCount == 0) {
        StopGraphicScreen();
        RemoveExpiredTimedMessage();
    }
}
