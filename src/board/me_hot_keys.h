// The Management Engine's two keys at POST: Ctrl+P for its own setup (MEBX), Ctrl+Alt+F1 for remote assistance.
#pragma once

#include "uefi/result.h"

// Each offers its key, with a POST line, where the platform supports it. Both give false.
bool RegisterMebxHotKey();
bool RegisterRemoteAssistHotKey();

void UnregisterMeHotKeys();

// The request record in the bytes of a MebxDataProtocol; EFI_NOT_FOUND when the sound records do not include it.
Result<MutableBytes> FindMebxRecord(MutableBytes data);
