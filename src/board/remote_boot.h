// Follows what an administrator has asked of this boot through the Management Engine.
#pragma once

void SetBootManagerForRemoteBoot();
// Gives false.
bool CheckRemoteSetupRequest();
void CheckRemoteBootState();
