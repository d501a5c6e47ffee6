// The two looks of a dialog: setup's advanced pages and the power-on screens dress it in red, the dashboard in brown.
// Whoever opens a dialog chooses its look; the widget only wears it.
#pragma once

enum class DialogLook : unsigned char {
    Advanced,
    Easy,
};
