// Serves setup's two driver health pages: the drivers that report their health, and the controllers of one of them.
#pragma once

#include "uefi/types.h"

#include <optional>

// Nothing past the last driver.
std::optional<String> GetDriverHealthItemText(UINT16 driverIndex);

// Makes that driver's controllers the list that the two functions below index, and publishes their number.
void RefreshDriverHealthControllers(UINT16 driverIndex);

// Asks the driver anew. Nothing if it does not answer.
std::optional<String> GetDriverHealthControllerText(UINT16 index);

// Does what the controller's status calls for. True if that was to open the driver's form, as a child of `fromPage`.
bool ProcessDriverHealthController(UINT16 fromPage, UINT16 index);
