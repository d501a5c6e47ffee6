// Follows what an administrator has asked of this boot through the Management Engine.
#pragma once

void SetBootManagerForRemoteBoot();
// A remote request for setup asks for setup. False: it never asks for the saved screen to be restored.
bool CheckRemoteSetupRequest();
void CheckRemoteBootState();
