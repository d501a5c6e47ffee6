// A shell writes on the text console without clearing the logo away. While a booted image runs, this notices a shell
// starting and gives it a clean screen.
#pragma once

void WatchForShellStart();
void StopWatchingForShell();
