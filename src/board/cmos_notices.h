// Stops POST when the clock has not been set or the defaults have been loaded, until the user has answered.
#pragma once

void ShowCmosNotices();

// Tells the platform that the user has got as far as setup.
void ClearCmosToken8300();
