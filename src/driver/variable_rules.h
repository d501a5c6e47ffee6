// The rules of the platform's variable policy for the variables that only the firmware writes.
#pragma once

// Registered at every start, before the end of DXE. Without a variable policy the driver's own readers still refuse
// what the operating system could have made (porting.md says what a board must supply then).
void RegisterVariableRules();

// The variables that hold the passwords, as the setup data names them: after it is loaded.
void RegisterPasswordRules();
