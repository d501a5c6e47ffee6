// What other drivers of the board contribute when setup starts and when its defaults are loaded.
#pragma once

#include "uefi/status.h"

class VariableCache;
struct MessageRecord;

EFI_STATUS PrepareBoardSetupData();
void CopyBoardValuesToSetup();
// Runs after the defaults have been loaded, and does nothing when the user has declined them.
void ImportRstConfig(VariableCache& defaults, const MessageRecord* confirm);
