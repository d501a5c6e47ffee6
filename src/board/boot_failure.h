// Offers setup, for ten seconds, when the machine has failed to start several times in a row.
#pragma once

void BootFailurePrompt();
void CheckBootFailureSetupRequest();
