// A notice without buttons that nobody waits for. Once drawn it is only a picture, so POST and setup go on under it and
// may draw over it; when its time is up, what is left of it is taken off the screen.
#pragma once

#include "uefi/result.h"
#include "widgets/dialog_look.h"

// Takes the place of the notice before. With 0 seconds it stays until something covers it. Otherwise `timer`, unless it
// is null, receives the event that ends the notice; the event closes itself when it is signalled.
EFI_STATUS ShowTimedMessage(DialogLook look, StringView title, StringView message, UINTN seconds, EFI_EVENT* timer);

// A timer must not draw while a graphic screen is up, so the loops call this. True if the screen has changed.
bool RemoveExpiredTimedMessage();
