// What this board decides about setup: its forms and tabs, its start pages, the ranges of the DRAM editor, what a
// profile holds and the zones of its lights. The folders that use each table own its type, and the driver publishes
// them here when it starts.
#pragma once

// Before anything else of the driver runs.
void PublishBoardProfile();
