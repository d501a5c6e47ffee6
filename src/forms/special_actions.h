// What choosing a special question does: boot something, run an exit command, or open a legacy group or a driver's
// health.
#pragma once

struct ControlRecord;

// True when the choice is thereby dealt with; false when the question is not special or its link is still to be
// followed.
bool DispatchSpecialQuestion(const ControlRecord& control);
