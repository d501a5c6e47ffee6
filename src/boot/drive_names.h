// An installed system's boot option names only a partition. This tells the user which drive that is on.
#pragma once

// A handler of HOOK_ENTER_SETUP: "OS Loader" becomes "OS Loader (SATA3_1: SSD 860)". The variables stay as they are.
void AnnotateBootOptionNames();
