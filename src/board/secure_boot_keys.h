// Works out what each Secure Boot key database holds, for the board's forms to show.
#pragma once

#include "protocols/secure_boot_state.h"

// Writes `SecureVarPresent`, and refreshes the browser's copies of it and of the Secure Boot modes.
void ComputeSecureVarPresent();

// For a database that exists. `defaults` is empty when it has none.
KeyState ClassifyKeyDatabase(Bytes database, Bytes defaults);
