// What choosing a special question does: boot something, run an exit command, or open a legacy group or a driver's
// health.
#pragma once

class FormScreen;
struct ControlRecord;

// True when the choice is thereby dealt with; false when the question is not special or its link is still to be
// followed. A boot leaves the screen for its time, and an exit command asks on it.
bool DispatchSpecialQuestion(FormScreen& screen, const ControlRecord& control);
