// A question with a REFRESH_ID is reloaded and redrawn whenever its event group is signalled.
#pragma once

#include "forms/form_records.h"

class FormScreen;

// EFI_UNSUPPORTED when the event cannot be made.
EFI_STATUS RegisterRefreshEvent(const ControlRecord& control);
// The screen that redraws a reloaded question while it shows the question's page, for one stay in setup; nullptr
// when the stay ends.
void ServeRefreshEvents(FormScreen* screen);
void CloseRefreshEvents(EFI_HII_HANDLE handle);
void CloseAllRefreshEvents();
