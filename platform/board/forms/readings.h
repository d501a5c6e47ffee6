// Fills in what the Main and Monitor tabs tell about the machine.
#pragma once

// What the board cannot tell keeps its placeholder.
void ShowReadings();
