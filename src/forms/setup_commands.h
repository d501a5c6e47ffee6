// Save, discard and load defaults: the commands that move whole sets of values between storage and the cache. Each
// first asks the user the question that it is given, if any, on the screen that it is given, if any.
#pragma once

#include "forms/form_messages.h"
#include "uefi/status.h"

class VariableCache;

// Values have been saved since the driver started.
extern bool gValuesSaved;
// Leaving setup resets the machine.
extern bool gResetOnExit;
// The user did not decline the last LoadDefaults.
extern bool gDefaultsConfirmed;

// The platform's own reset request, a variable of the forms that a save carries to it: set when leaving setup resets
// the machine, and cleared as setup starts.
void SetPlatformResetRequest(bool requested);

// Writes every variable back. False when the user or a form's check said no, and nothing was written; or when a value
// could not be written, which the user has then been told, and all the others were.
bool SaveChanges(FormScreen* screen, const MessageRecord* confirm);
bool SaveChangesAndReset(FormScreen* screen);

void DiscardChanges(FormScreen* screen, bool confirm);
// True when confirmed. Leaving setup this way always resets the machine.
bool DiscardChangesAndExit(FormScreen* screen);

// Leaves the language, the passwords and the browser's bookkeeping alone. Asks on the screen, unless it is null.
void LoadDefaults(FormScreen* screen, const VariableCache& defaults, const MessageRecord* confirm);
// Every way of loading the standard defaults goes through here: the question and the load, then HOOK_LOAD_DEFAULTS for
// what the board adds.
void LoadStandardDefaults(FormScreen* screen);

// Takes the stored language as the one that a discard goes back to. A change of language is written at once, so storage
// cannot tell later.
void RememberLanguage();
