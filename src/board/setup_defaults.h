// What other drivers of the board contribute when setup starts and when its defaults are loaded.
#pragma once

#include "uefi/status.h"

class VariableCache;
struct MessageRecord;

EFI_STATUS PrepareBoardSetupData();
void CopyBoardValuesToSetup();
// Stands after ForwardLoadDefaults, and does nothing when the user has declined there.
void ImportRstConfig(VariableCache& defaults, const MessageRecord* confirm);
