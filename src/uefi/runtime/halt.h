// The end of the road for a fault that no caller can be told about.
#pragma once

// Reports an unrecovered software error to the platform's status-code protocol and stops the processor.
[[noreturn]] void HaltOnFatalError();
