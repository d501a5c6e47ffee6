// What this board decides about setup: its forms and tabs, its start pages, the ranges of the DRAM editor, what a
// profile holds, the zones of its lights, where easy mode finds the RAID mode and the memory profiles, and how a chosen
// profile clocks the memory. The folders that use each table own its type, and the driver publishes them here when it
// starts.
#pragma once

// Before anything else of the driver runs.
void PublishBoardProfile();
