#include "uefi/runtime/halt.h"

void HaltOnFatalError() {
    __builtin_trap();
}
