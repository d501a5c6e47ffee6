// Reads the console's keyboard. Keys queued behind the one read are dropped, so that a held key does not run on after
// it is released.
#pragma once

#include "protocols/extended_key_input.h"
#include "uefi/result.h"

// EFI_NOT_READY when no key is waiting.
Result<KeyRecord> ReadWaitingKey();

// The same after waiting for a key for at most 50 ms.
Result<KeyRecord> ReadKeyWithTimeout();

// Caps Lock, Num Lock or Scroll Lock.
bool IsLockKey(const KeyRecord& key);
