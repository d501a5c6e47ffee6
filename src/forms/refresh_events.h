// A question with a REFRESH_ID is reloaded and redrawn whenever its event group is signalled.
#pragma once

#include "forms/form_records.h"

// EFI_UNSUPPORTED when the event cannot be made.
EFI_STATUS RegisterRefreshEvent(const ControlRecord& control);
void CloseRefreshEvents(EFI_HII_HANDLE handle);
void CloseAllRefreshEvents();
